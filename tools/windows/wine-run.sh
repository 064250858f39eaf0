#!/usr/bin/env bash
# CTest's emulator for the Windows test programs: runs one under Wine.
#
#   wine-run.sh <wine> <program> [arguments]
#
# Now and then, under load, Wine fails to start a program at all ("ShellExecuteEx failed"),
# which says nothing about the program: it is started again, at most twice more. The
# program's output goes to files first, so that a Wine process left behind never holds
# CTest's output pipe.
set -uo pipefail

wine=$1
shift

out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

for attempt in 1 2 3; do
    "$wine" "$@" >"$out" 2>"$err"
    status=$?

    grep -q "ShellExecuteEx failed" "$err" "$out" || break
    echo "wine-run.sh: Wine could not start $1 (attempt $attempt)" >&2
done

cat "$out"
cat "$err" >&2
exit "$status"
