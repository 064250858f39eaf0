#!/usr/bin/env bash
# Builds everything and runs the whole test suite:
#  - the Linux Release tree (unit, host-level and GUI tests under Xvfb);
#  - the ASan/UBSan tree (leak checks and the chunk fuzzers);
#  - the 32-bit and the 64-bit Windows trees, run under Wine (and Xvfb).
#
# The trees sit beside the build command's, at the same depth under build/, and ccache keys
# paths relative to the checkout: the build command then reuses the objects the test trees
# compiled, here and on CI's fresh root (tools/fresh-build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD"

bash tools/deps.sh --tests --windows

jobs="$(nproc)"
screen=(-a -s "-screen 0 1280x1024x24")

cmake -S . -B build/tests -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=ON
cmake --build build/tests -j"$jobs"
xvfb-run "${screen[@]}" ctest --test-dir build/tests --output-on-failure -j"$jobs"

CC=clang CXX=clang++ cmake -S . -B build/tests-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_BUILD_TESTS=ON -DVELMORA_SANITIZE=ON
cmake --build build/tests-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 xvfb-run "${screen[@]}" ctest --test-dir build/tests-asan --output-on-failure -j"$jobs"

for platform in win32 win64; do
    bash tools/windows/configure.sh "$platform" "build/tests-$platform" -DVELMORA_BUILD_TESTS=ON
    cmake --build "build/tests-$platform" -j"$jobs"
    xvfb-run "${screen[@]}" bash tools/windows/ctest-wine.sh "build/tests-$platform" --output-on-failure -j"$jobs"
done
