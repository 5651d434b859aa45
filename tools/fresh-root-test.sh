#!/usr/bin/env bash
# Runs ./test.sh as a new machine would: a clean clone of the committed tree (default HEAD) in a
# fresh Debian 12 (bookworm) root made by debootstrap, with nothing installed but the base system,
# so a package that only this machine happens to have shows up as a failure.
#   tools/fresh-root-test.sh [REF] [-- test.sh arguments]
# Environment given to test.sh inside: QUICK, WINE, JOBS when set. Needs root and debootstrap; the
# tests do not run it. The base system's packages stay in CACHE (default
# /var/cache/ravelin-deb-smoke) for the next run; the root goes when the script ends, however it ends
# (KEEP=1 keeps it and prints where it is).
set -euo pipefail
cd "$(dirname "$0")/.."
ref=HEAD
if [ $# -gt 0 ] && [ "$1" != -- ]; then ref=$1; shift; fi
[ "${1:-}" = -- ] && shift
mirror=${MIRROR:-http://deb.debian.org/debian}
cache=${CACHE:-/var/cache/ravelin-deb-smoke}
[ "$(id -u)" = 0 ] || { echo "debootstrap and chroot need root" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "needs debootstrap: apt-get install debootstrap" >&2; exit 1; }

root=$(mktemp -d /var/tmp/ravelin-fresh.XXXXXX)
chmod 755 "$root"
mounts=()
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount --lazy "${mounts[i]}" 2>/dev/null || true; done
  if [ "${KEEP:-0}" = 1 ]; then
    echo "kept $root" >&2
  elif findmnt -rn -o TARGET | grep -q "^$root/"; then
    # Never delete through a mount that is still there (/dev is one).
    echo "left $root: something is still mounted in it" >&2
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

mkdir -p "$cache"
debootstrap --variant=minbase --cache-dir="$cache" bookworm "$root" "$mirror" >/dev/null
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc" && mounts+=("$root/proc")
mount --bind /dev "$root/dev" && mounts+=("$root/dev")
mount --bind /dev/pts "$root/dev/pts" && mounts+=("$root/dev/pts")
mount -t sysfs sysfs "$root/sys" && mounts+=("$root/sys")
git clone -q --no-local . "$root/src/ravelin"
git -C "$root/src/ravelin" checkout -q "$(git rev-parse "$ref")"
# The project's sibling folder of shared material, as a checkout has it.
[ -d ../shared ] && cp -r ../shared "$root/src/shared"

env=(PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 HOME=/root CI=true)
for v in QUICK WINE JOBS; do [ -n "${!v:-}" ] && env+=("$v=${!v}"); done
echo "== ./test.sh $* in a fresh bookworm root at $(git rev-parse --short "$ref")"
start=$(date +%s)
status=0
chroot "$root" env -i "${env[@]}" bash -c 'cd /src/ravelin && ./test.sh "$@"' test.sh "$@" </dev/null || status=$?
echo "== ./test.sh ended with status $status after $(($(date +%s) - start)) s"
exit "$status"
