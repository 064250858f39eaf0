#!/usr/bin/env bash
# Configures a Windows build tree (Release, MinGW-w64), after building the static libraries
# it links (once per platform, in build/thirdparty/<platform>).
#
#   configure.sh win32|win64 <build tree> [further cmake arguments]
set -euo pipefail
cd "$(dirname "$0")/../.."

platform=$1
tree=$2
shift 2

case "$platform" in
    win32) toolchain=cmake/windows/mingw-w64-i686.cmake ;;
    win64) toolchain=cmake/windows/mingw-w64-x86_64.cmake ;;
    *) echo "configure.sh: unknown platform '$platform' (win32, win64)" >&2; exit 2 ;;
esac

deps=build/thirdparty/$platform
bash tools/windows/thirdparty.sh "$toolchain" "$deps"

cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVELMORA_WINDOWS_DEPS="$PWD/$deps/install" "$@"
