#!/usr/bin/env bash
# Whether this machine runs 32-bit x86 Linux programs, as Wine's 32-bit half is one.
#
#   i386.sh --check    exit 0 if they run
#   i386.sh --enable   make them run (as root): where the kernel has no IA-32 emulation,
#                      hand them to QEMU's user mode (qemu-user 8 or later) through binfmt_misc
set -euo pipefail

wine32=/usr/lib/wine/wine

runs() { "$wine32" --version >/dev/null 2>&1; }

case "${1:-}" in
    --check)
        runs ;;
    --enable)
        runs && exit 0
        qemu=/usr/bin/qemu-i386
        [[ -x $qemu ]] || { echo "i386.sh: 32-bit programs do not run here and $qemu is missing (tools/deps.sh --tests --windows)" >&2; exit 1; }
        binfmt=/proc/sys/fs/binfmt_misc
        [[ -e $binfmt/register ]] || mount -t binfmt_misc binfmt_misc "$binfmt"
        [[ -e $binfmt/qemu-i386 ]] && echo -1 > "$binfmt/qemu-i386"
        # ELF, 32-bit, little-endian, executable or shared object, machine 386.
        printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$qemu"':F' > "$binfmt/register"
        runs || { echo "i386.sh: 32-bit programs still do not run under $qemu" >&2; exit 1; } ;;
    *)
        echo "usage: i386.sh --check | --enable" >&2; exit 2 ;;
esac
