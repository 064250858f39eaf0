#!/usr/bin/env bash
# Builds quorvex and zandrel (Release) for every platform, or only for those named:
#
#   bash tools/build.sh [linux] [win32] [win64]
#
# Each platform gets a folder of its own under build/plugins:
#   linux  quorvex.so,  zandrel.so   (x86-64)
#   win32  quorvex.dll, zandrel.dll  (32-bit Windows)
#   win64  quorvex.dll, zandrel.dll  (64-bit Windows)
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths relative to the checkout in ccache's keys: objects the test trees compiled are reused.
export CCACHE_BASEDIR="$PWD"

platforms=("$@")
(( ${#platforms[@]} )) || platforms=(linux win32 win64)

windows=false
for platform in "${platforms[@]}"; do
    case "$platform" in
        linux) ;;
        win32|win64) windows=true ;;
        *) echo "build.sh: unknown platform '$platform' (linux, win32, win64)" >&2; exit 2 ;;
    esac
done

if $windows; then bash tools/deps.sh --windows; else bash tools/deps.sh; fi

for platform in "${platforms[@]}"; do
    options=(-DVELMORA_BUILD_TESTS=OFF -DVELMORA_PLUGIN_DIR="$PWD/build/plugins/$platform")
    if [[ $platform == linux ]]; then
        cmake -S . -B build/linux -G Ninja -DCMAKE_BUILD_TYPE=Release "${options[@]}"
    else
        bash tools/windows/configure.sh "$platform" "build/$platform" "${options[@]}"
    fi
    cmake --build "build/$platform" --target quorvex_VST zandrel_VST -j"$(nproc)"
done

echo
echo "Plug-ins:"
for platform in "${platforms[@]}"; do
    suffix=$([[ $platform == linux ]] && echo so || echo dll)
    for plugin in quorvex zandrel; do
        echo "  $platform: $PWD/build/plugins/$platform/$plugin.$suffix"
    done
done
