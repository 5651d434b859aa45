#!/usr/bin/env bash
# A gpasm compile of a program with an error on line 3; a double-click on the error line in the
# output window puts the caret there, and the status bar, read as an assistive tool reads it,
# shows "Line: 3".
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${RAVELIN_E2E_OWN_BUS:-}" ]; then
  # A session bus of the test's own, for the accessibility bus the status bar is read over.
  RAVELIN_E2E_OWN_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.bash"
/usr/bin/python3 -c 'from gi.repository import Gio' || fail "python3-gi is not installed (tools/setup.sh installs it)"
gpasm_program_folder
start_xvfb

# The accessibility bus comes up before the program, which then offers its widgets on it.
/usr/bin/python3 -c "
from gi.repository import Gio, GLib
Gio.bus_get_sync(Gio.BusType.SESSION, None).call_sync('org.a11y.Bus', '/org/a11y/bus', 'org.a11y.Bus',
    'GetAddress', None, GLib.VariantType.new('(s)'), 0, 10000, None)" || fail "no accessibility bus"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Waits up to 10 s until the status bar's caret panel starts with the text; prints the panels.
wait_status() {
  local panels=""
  for _ in $(seq 1 100); do
    panels=$(/usr/bin/python3 "$(dirname "$0")/status_bar.py" 2>/dev/null || true)
    grep -q "^$1" <<<"$panels" && return 0
    sleep 0.1
  done
  echo "status bar: $panels" >&2
  return 1
}

src="$WORK/my src/broken.asm"
printf '\torg 0\n\tnop\n\tgoto nowhere\n\tend\n' >"$src"
"$prog/ravelin" "$src" >"$WORK/app.log" 2>&1 &
APP_PID=$!
win=$(wait_window "^Tallowby Lite - ") || { cat "$WORK/app.log"; exit 1; }
wait_status "Line: 1 Col: 1" || fail "the status bar cannot be read"
xdotool windowfocus --sync "$win"
xdotool key --clearmodifiers F5
out=$(wait_window '^Compiler Output - Auto Close Canceled - Esc to Close$') || fail "no output window with an error"
grep -q 'broken.asm:3:Error\[113\]' "$prog/temp.dat" || fail "temp.dat: $(cat "$prog/temp.dat")"
wait_status "Line: 1 Col: 1" || fail "the caret moved before the user asked"

# The error is the output's only line, the first of the window.
xdotool windowfocus --sync "$out"
xdotool mousemove --window "$out" 60 6 click --repeat 2 --delay 80 1
wait_status "Line: 3 Col: 1" || fail "the double-click did not reach line 3"
echo ok
