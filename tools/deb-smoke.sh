#!/usr/bin/env bash
# Builds the .deb, installs it with apt into a fresh Debian 12 (bookworm) root made by
# debootstrap, starts the IDE from it under Xvfb as an ordinary user and saves a screenshot:
#   tools/deb-smoke.sh [OUT.png]        (default docs/screenshots/deb-bookworm.png)
# Needs root, debootstrap and Debian's mirror (MIRROR=..., default deb.debian.org); the tests do
# not run it. The base system's packages stay in CACHE (default /var/cache/ravelin-deb-smoke) for
# the next run; the root itself goes when the script ends, however it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/screenshots/deb-bookworm.png}")
mirror=${MIRROR:-http://deb.debian.org/debian}
cache=${CACHE:-/var/cache/ravelin-deb-smoke}
[ "$(id -u)" = 0 ] || { echo "debootstrap and chroot need root" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "needs debootstrap: apt-get install debootstrap" >&2; exit 1; }

tools/setup.sh --tests
tools/build.sh
package=$(mktemp -d)
root=$(mktemp -d /var/tmp/ravelin-bookworm.XXXXXX)
chmod 755 "$root"
mounts=()
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount --lazy "${mounts[i]}" 2>/dev/null || true; done
  # Never delete through a mount that is still there (/dev is one).
  if findmnt -rn -o TARGET | grep -q "^$root/"; then
    echo "left $root: something is still mounted in it" >&2
  else
    rm -rf --one-file-system "$root"
  fi
  rm -rf "$package"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

cpack --config build/CPackConfig.cmake -B "$package" >/dev/null
deb=$(echo "$package"/ravelin_*.deb)
echo "== $(basename "$deb"): Depends: $(dpkg-deb -f "$deb" Depends)"

mkdir -p "$cache"
debootstrap --variant=minbase --cache-dir="$cache" bookworm "$root" "$mirror"
mount -t proc proc "$root/proc" && mounts+=("$root/proc")
mount --bind /dev "$root/dev" && mounts+=("$root/dev")
mount --bind /dev/pts "$root/dev/pts" && mounts+=("$root/dev/pts")
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"; }

in_root apt-get update -q
echo "== apt-get install ./$(basename "$deb") on a clean bookworm root"
in_root apt-get install -y -q "/tmp/$(basename "$deb")"
# The tools of the screenshot itself, after the package, so they cannot supply what it lacks.
in_root apt-get install -y -q --no-install-recommends xvfb xauth xdotool imagemagick
in_root useradd -m -s /bin/bash pic
cp docs/blink.pbp "$root/home/pic/"
mkdir -p "$root/home/pic/.config/ravelin"
printf '[Startup]\nWidth=14400\nHeight=9600\nDefaultDevice=%s\n' \
  "$(($(grep -n '^PIC16F84:' device.ide | cut -d: -f1) - 1))" >"$root/home/pic/.config/ravelin/ravelin.ini"
mkdir -m 700 "$root/home/pic/.run"
user=$(in_root id -u pic):$(in_root id -g pic)
chown -R "$user" "$root/home/pic"
cat >"$root/tmp/shoot.sh" <<'SHOT'
set -eu
cd "$HOME"
Xvfb -displayfd 3 -screen 0 1024x700x24 -nolisten tcp -dpi 96 3>/tmp/display 2>/dev/null &
xvfb=$!
for _ in $(seq 1 100); do [ -s /tmp/display ] && break; sleep 0.1; done
export DISPLAY=:$(tr -dc 0-9 </tmp/display) QT_QPA_PLATFORM=xcb
command -v ravelin
ravelin blink.pbp &
app=$!
win=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tallowby Lite')
echo "window: $(xdotool getwindowname "$win")"
sleep 2
import -window "$win" -colors 256 /tmp/deb-bookworm.png
kill "$app"
wait "$app" 2>/dev/null || true
# Without a document the installed program starts on an untitled one in the documents folder.
ravelin &
app=$!
win=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tallowby Lite')
echo "window: $(xdotool getwindowname "$win")"
kill "$app" "$xvfb"
wait "$app" "$xvfb" 2>/dev/null || true
echo "program folder: $(ls /usr/lib/ravelin | tr '\n' ' ')"
SHOT
chroot --userspec="$user" "$root" env -i HOME=/home/pic USER=pic PATH=/usr/bin:/bin LANG=C.UTF-8 \
  XDG_RUNTIME_DIR=/home/pic/.run bash /tmp/shoot.sh
echo "MIME globs: $(grep -h picbasic "$root/usr/share/mime/globs2" | tr '\n' ' ')"
mkdir -p "$(dirname "$out")"
cp "$root/tmp/deb-bookworm.png" "$out"
echo "== $out"
