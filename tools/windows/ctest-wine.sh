#!/usr/bin/env bash
# Runs the tests of a Windows build tree under Wine (call it inside xvfb-run: JUCE opens
# windows even without an editor).
#
#   ctest-wine.sh <build tree> [ctest arguments]
#
# Each tree gets a Wine prefix of its own. The wineserver and Wine's background services are
# started before ctest: started by the first test instead, they would inherit ctest's output
# pipe, and ctest would wait for them to end.
set -euo pipefail

tree=$(realpath "$1")
shift

bash "$(dirname "$0")/i386.sh" --enable

export WINEPREFIX=$tree/wineprefix
export WINEDEBUG=-all
mkdir -p "$WINEPREFIX"

wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT

# A 64-bit prefix, which runs 32-bit programs too.
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1

ctest --test-dir "$tree" "$@"
