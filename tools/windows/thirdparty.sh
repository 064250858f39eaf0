#!/usr/bin/env bash
# Static libpng and libjpeg for a MinGW-w64 target, built from Debian's own source packages.
# Debian's JUCE links them from the system, and Debian ships no MinGW build of either.
#
#   thirdparty.sh <toolchain file> <output dir>
#
# Leaves headers and static libraries in <output dir>/install; does nothing when they are
# already there. Needs deb-src lines (tools/deps.sh --windows adds them) and dpkg-dev.
set -euo pipefail

toolchain=$(realpath "$1")
out=$(realpath -m "$2")
prefix=$out/install
stamp=$prefix/.complete

[[ -f $stamp ]] && exit 0

mkdir -p "$out/src"
(
    cd "$out/src"
    for package in libpng1.6 libjpeg-turbo; do
        ls -d "$package"-*/ >/dev/null 2>&1 && continue
        # The security archive may list a version whose source it does not serve.
        { apt-get source "$package" || apt-get source "$package/bookworm"; } > "$package.log" 2>&1 \
            || { cat "$package.log" >&2; exit 1; }
    done
)

png_src=$(ls -d "$out"/src/libpng1.6-*/ | head -n 1)
jpeg_src=$(ls -d "$out"/src/libjpeg-turbo-*/ | head -n 1)

common=(-Wno-dev -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain"
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

cmake -S "$png_src" -B "$out/build-png" "${common[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON -DSKIP_INSTALL_EXPORT=ON >/dev/null
cmake --build "$out/build-png" --target install >/dev/null

# No SIMD: it needs nasm, and nothing here decodes images where speed would matter.
cmake -S "$jpeg_src" -B "$out/build-jpeg" "${common[@]}" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF >/dev/null
cmake --build "$out/build-jpeg" --target install >/dev/null

# JUCE includes jpeglib.h with JPEG_INTERNALS, which pulls in the private jpegint.h.
cp "$jpeg_src/jpegint.h" "$prefix/include/"

# JUCE includes jpeglib inside a namespace of its own after <windows.h> and names that
# namespace's `boolean`; the Windows jconfig.h would skip the typedef once rpcndr.h is read.
sed -i '/#ifndef __RPCNDR_H__/,/#endif/{/#ifndef __RPCNDR_H__/d;/#endif/d}' "$prefix/include/jconfig.h"
grep -q '^typedef unsigned char boolean;' "$prefix/include/jconfig.h"

touch "$stamp"
