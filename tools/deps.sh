#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need (run as root).
#
#   deps.sh [--tests] [--windows]
#     --tests    what the test suite needs besides the build (with --windows: Wine too;
#                googletest, which the Windows test trees build from source, comes with it)
#     --windows  the MinGW-w64 cross compilers and what the Windows builds link
#   Without --tests it installs nothing that only the tests use: the build command runs on a
#   machine that has never run them.
set -euo pipefail

tests=false
windows=false
for argument in "$@"; do
    case "$argument" in
        --tests)   tests=true ;;
        --windows) windows=true ;;
        *) echo "deps.sh: unknown option $argument" >&2; exit 2 ;;
    esac
done

packages=(
    cmake ninja-build g++ pkg-config ccache
    juce-modules-source fst-dev
    libfreetype-dev libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev
    libasound2-dev libcurl4-openssl-dev
)
lean=()     # installed without recommends

if $tests; then
    packages+=(googletest libgtest-dev libbenchmark-dev xvfb xauth clang libclang-rt-14-dev valgrind)
fi

if $windows; then
    # dpkg-dev unpacks the Debian sources of libpng and libjpeg (tools/windows/thirdparty.sh).
    lean+=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev)
    if $tests; then
        # Wine for both halves; the 32-bit one needs 32-bit GL, or JUCE's editor fails to start.
        lean+=(wine wine64 wine32:i386 libgl1:i386 libgl1-mesa-dri:i386)
    fi
fi

is_installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

missing=()
for p in "${packages[@]}"; do is_installed "$p" || missing+=("$p"); done
missing_lean=()
for p in "${lean[@]}"; do is_installed "$p" || missing_lean+=("$p"); done

export DEBIAN_FRONTEND=noninteractive
update=false

if $windows; then
    # apt-get source needs the source indices.
    sources=/etc/apt/sources.list.d/velmora-deb-src.sources
    if [[ ! -f $sources ]]; then
        cat > "$sources" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
        update=true
    fi

    if $tests && ! dpkg --print-foreign-architectures | grep -qx i386; then
        dpkg --add-architecture i386
        update=true
    fi
fi

if (( ${#missing[@]} + ${#missing_lean[@]} )) || $update; then
    apt-get update -qq
fi
if (( ${#missing[@]} )); then
    apt-get install -y -qq "${missing[@]}"
fi
if (( ${#missing_lean[@]} )); then
    apt-get install -y -qq --no-install-recommends "${missing_lean[@]}"
fi

# Wine's 32-bit half is a 32-bit Linux program. Where the kernel runs none (no IA-32
# emulation), QEMU's user mode runs it; bookworm's QEMU 7.2 cannot (it misses
# MAP_FIXED_NOREPLACE and takes a minute to start each Wine process), the backported one can.
if $windows && $tests && ! bash "$(dirname "$0")/windows/i386.sh" --check; then
    if ! is_installed qemu-user || ! dpkg --compare-versions "$(dpkg-query -W -f='${Version}' qemu-user)" ge 1:8; then
        backports=/etc/apt/sources.list.d/velmora-backports.sources
        if [[ ! -f $backports ]]; then
            cat > "$backports" <<'SOURCES'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm-backports
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
            apt-get update -qq
        fi
        apt-get install -y -qq --no-install-recommends -t bookworm-backports qemu-user
    fi
fi
