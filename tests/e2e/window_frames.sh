#!/usr/bin/env bash
# Under a window manager (openbox): the output window of F5 opens over the main window with its
# outer frame 6420 x 3195 twips (428 x 213 pixels at 96 dots per inch) and its output control
# inside it, and the About box shows no title text.
source "$(dirname "$0")/lib.bash"
command -v openbox >/dev/null || fail "openbox is not installed (tools/setup.sh installs it)"
gpasm_program_folder AutoCloseCW=0
start_xvfb
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
# The manager is ended by its id too, before the shared clean-up, whose status stays the test's.
trap 'status=$?; kill "$WM_PID" 2>/dev/null || true; (exit "$status"); cleanup' EXIT
# The manager is running once it has claimed the screen.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start: $(cat "$WORK/openbox.log")"

# The outer frame of a window as "x y width height", from its inside and the frame's extents.
frame_of() {
  local id=$1 x y w h l r t b
  eval "$(xdotool getwindowgeometry --shell "$id")"
  x=$X y=$Y w=$WIDTH h=$HEIGHT
  read -r l r t b < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
near() { [ $(($1 - $2)) -le "$3" ] && [ $(($2 - $1)) -le "$3" ]; }

# Runs the command until it succeeds, up to 10 s; the last try's output stays.
until_ok() {
  for _ in $(seq 1 100); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  "$@"
}
# The output window's frame: its size, and its middle over the main window's middle.
output_fits() {
  local ox oy ow oh
  read -r ox oy ow oh < <(frame_of "$out")
  echo "output window frame at $ox,$oy ${ow}x${oh}; main window frame at $mx,$my ${mw}x${mh}"
  near "$ow" 428 1 && near "$oh" 213 1 &&
    near $((ox + ow / 2)) $((mx + mw / 2)) 2 && near $((oy + oh / 2)) $((my + mh / 2)) 2
}
framed() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '= '; }
# The output control lies inside the output window (its last line and scroll bar are not cut off by
# the frame): its window, as the native child windows below make it, is no larger than the inside.
control_inside() {
  local cw ch
  eval "$(xdotool getwindowgeometry --shell "$out")"
  read -r cw ch < <(xwininfo -children -id "$out" | sed -n 's/.* \([0-9]*\)x\([0-9]*\)+0+0 .*/\1 \2/p' | head -n1)
  echo "output control ${cw:-?}x${ch:-?} in an inside of ${WIDTH}x${HEIGHT}"
  [ -n "$cw" ] && [ "$cw" -le "$WIDTH" ] && [ "$ch" -le "$HEIGHT" ]
}

source_file="$WORK/my src/blink.asm"
printf '\torg 0\nloop\tnop\n\tgoto loop\n\tend\n' >"$source_file"
# Every widget a window of its own, so that the output control's place can be read from outside.
QT_USE_NATIVE_WINDOWS=1 "$prog/ravelin" "$source_file" >"$WORK/app.log" 2>&1 &
APP_PID=$!
main=$(wait_window "^Tallowby Lite - ") || { cat "$WORK/app.log"; exit 1; }
until_ok framed "$main" || fail "the main window got no frame"
xdotool windowsize --sync "$main" 700 500
xdotool windowmove --sync "$main" 300 250
read -r mx my mw mh < <(frame_of "$main")
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers F5
out=$(wait_window '^Compiler Output - Esc to Close$') || fail "no output window"
until_ok framed "$out" || fail "the output window got no frame"
until_ok output_fits || { cat "$WORK/app.log"; false; } || fail "the output window does not have its size over the main window's middle"
until_ok control_inside || fail "the output control reaches past the output window's inside"
xdotool windowfocus --sync "$out"
xdotool key --clearmodifiers Escape
# The output window is gone before the windows are counted for the menu below.
gone() { ! xdotool search --onlyvisible --name '^Compiler Output' >/dev/null 2>&1; }
until_ok gone || fail "Esc did not close the output window"

# Help > About Tallowby Lite.
is_dialog() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; }
xdotool windowfocus --sync "$main"
before=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l)
xdotool key --clearmodifiers alt+h
menu_open() { [ "$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l)" -gt "$before" ]; }
until_ok menu_open || fail "Alt+H did not open the Help menu"
xdotool key --clearmodifiers a
about=""
for _ in $(seq 1 100); do
  for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    is_dialog "$id" && about=$id
  done
  [ -n "$about" ] && break
  sleep 0.1
done
[ -n "$about" ] || fail "the About box did not appear"
name=$(xdotool getwindowname "$about")
[ -z "${name// /}" ] || fail "the About box's title reads '$name'"
xdotool key --clearmodifiers Escape
echo ok
