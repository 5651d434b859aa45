#!/usr/bin/env bash
# Starts the IDE on a private Xvfb with empty settings, opens FILE (optional) and saves a PNG of
# the screen to OUT:  tools/screenshot.sh OUT.png [FILE]
set -euo pipefail
command -v import >/dev/null || { echo "needs ImageMagick: sudo apt-get install imagemagick" >&2; exit 1; }
out=$(realpath -m "${1:?output png}")
file=${2:-}
cd "$(dirname "$0")/.."
bin=${BUILD_DIR:-build}/ravelin
app=
xvfb=
work=$(mktemp -d)
# Whatever ends the script, the IDE and the X server go with it and so does the scratch folder.
cleanup() {
  local pid
  for pid in $app $xvfb; do
    { kill "$pid" && wait "$pid"; } 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
Xvfb -displayfd 3 -screen 0 1024x700x24 -nolisten tcp -noreset -dpi 96 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(tr -dc 0-9 <"$work/display")
export HOME=$work RAVELIN_SETTINGS=$work/settings.ini QT_QPA_PLATFORM=xcb
printf "[Startup]\nWidth=${WIDTH_TWIPS:-14400}\nHeight=${HEIGHT_TWIPS:-9600}\nDefaultDevice=${DEVICE_INDEX:-0}\n" >"$work/settings.ini"
"$bin" $file &
app=$!
sleep "${WAIT:-2}"
import -window root "$out"
echo "$out"
