#!/usr/bin/env bash
# Runs the README's build command on a fresh Debian 12 root, as on a newcomer's machine: a
# minimal debootstrap (plus git) with nothing of ours installed and the committed HEAD cloned
# into /src. Fails, with the tail of the log, unless the build command alone makes all six
# plug-ins without installing anything that only the tests need (Wine, GoogleTest, Xvfb).
#
#   fresh-build.sh [COMMAND]    (as root)
#     COMMAND  further shell command run in /src after the build and its checks, e.g. another
#              command of the README
#
# The root lives under /var/tmp and is removed afterwards, as are its mounts: they belong to a
# mount namespace of their own that ends with the build. The .deb files already in apt's cache
# here are offered to the root's apt (hard links), which checks them against its own indices,
# and this machine's ccache is lent to the build, so objects the test trees compiled are
# reused: a hit still needs every header and compiler in the root, and linking is never cached.
set -euo pipefail

if (( EUID != 0 )); then
    echo "fresh-build.sh: run as root (it makes a Debian root with debootstrap)" >&2
    exit 2
fi

cd "$(dirname "$0")/.."
commit=$(git rev-parse HEAD)
extra=${1:-}

plugins=(linux/quorvex.so linux/zandrel.so win32/quorvex.dll win32/zandrel.dll
         win64/quorvex.dll win64/zandrel.dll)
# Packages only the tests need; the build command must leave them out.
test_only='^(wine|libwine|fonts-wine|googletest|libgtest|libgmock|xvfb)'

if ! command -v debootstrap >/dev/null; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
fi

# The mirror this machine's apt uses.
sources=/etc/apt/sources.list.d/debian.sources
mirror=$(awk '/^URIs:/ { print $2; exit }' "$sources" 2>/dev/null || true)
[[ -n $mirror ]] || mirror=$(awk '/^deb / { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
[[ -n $mirror ]] || mirror=http://deb.debian.org/debian

work=$(mktemp -d /var/tmp/velmora-fresh.XXXXXX)
root=$work/root
log=$work.log
child=
cache=
if command -v ccache >/dev/null; then
    cache=$(ccache -k cache_dir)
    mkdir -p "$cache"
fi

cleanup() {
    if [[ -n $child ]] && kill -0 "$child" 2>/dev/null; then
        kill "$child" 2>/dev/null || true
        wait "$child" 2>/dev/null || true
    fi
    # The namespace took its mounts with it; never delete through one that is still there.
    if grep -q " $work/" /proc/self/mounts; then
        echo "fresh-build.sh: $work still has mounts; left in place" >&2
    else
        rm -rf --one-file-system "$work"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "fresh-build.sh: $*" >&2
    echo "---- last lines of $log ----" >&2
    tail -n 80 "$log" >&2
    exit 1
}

# in_root COMMAND: runs a shell command in /src of the root, its output to the log.
in_root() {
    unshare --mount --pid --kill-child --mount-proc="$root/proc" -- bash -c '
        set -e
        mount --rbind /dev "$1/dev"
        mount --rbind /sys "$1/sys"
        mkdir -p "$1/ccache"
        [ -z "$3" ] || mount --bind "$3" "$1/ccache"
        exec chroot "$1" /usr/bin/env -i HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin CCACHE_DIR=/ccache \
            bash -c "cd /src && $2"' _ "$root" "$1" "$cache" >>"$log" 2>&1 </dev/null &
    child=$!
    local status=0
    wait "$child" || status=$?
    child=
    return "$status"
}

echo "fresh-build.sh: Debian 12 root from $mirror in $root (log: $log)"
start=$SECONDS

debootstrap --variant=minbase --include=git,ca-certificates bookworm "$root" "$mirror" >"$log" 2>&1 \
    || fail "debootstrap failed"
# The suites a Debian 12 installation has (updates, security), as this machine has them.
if [[ -f $sources ]]; then
    cp "$sources" "$root/etc/apt/sources.list.d/debian.sources"
    rm -f "$root/etc/apt/sources.list"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp -l /var/cache/apt/archives/*.deb "$root/var/cache/apt/archives/" 2>/dev/null || true

git clone -q . "$root/src"
git -C "$root/src" checkout -q "$commit"
echo "fresh-build.sh: root ready after $(( SECONDS - start )) s; building $(git log -1 --format='%h %s' "$commit")"

in_root "bash tools/build.sh" || fail "bash tools/build.sh failed"

missing=()
for plugin in "${plugins[@]}"; do
    [[ -s $root/src/build/plugins/$plugin ]] || missing+=("build/plugins/$plugin")
done
(( ${#missing[@]} == 0 )) || fail "bash tools/build.sh made no ${missing[*]}"

installed=$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${db:Status-Abbrev}${binary:Package}\n' \
    | awk '$1 == "ii" { print $2 }' | grep -E "$test_only" || true)
[[ -z $installed ]] || fail "bash tools/build.sh installed what only the tests need:" $installed

echo "fresh-build.sh: bash tools/build.sh made all six plug-ins in $(( SECONDS - start )) s, none of the test packages"

if [[ -n $extra ]]; then
    in_root "$extra" || fail "$extra failed"
    echo "fresh-build.sh: then $extra passed"
fi
