#!/usr/bin/env bash
# Builds quorvex.so and zandrel.so (Release) into build/plugins.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF
cmake --build build --target quorvex_VST zandrel_VST -j"$(nproc)"

echo
echo "Plug-ins:"
for p in quorvex zandrel; do
    echo "  $(pwd)/build/plugins/$p.so"
done
