#!/usr/bin/env bash
# Names with blanks, both quotes, ";", "&", "|", "$(...)" and backticks in the program's folder, the
# document's folder and name, the tools' folder and the device name (which has a character outside
# ASCII too): F5 and F6 start the configured
# compiler and programmer and nothing else, and each receives every name as it is.
source "$(dirname "$0")/lib.bash"
start_xvfb

odd=' a;b "q" '\''r'\'' $(touch canary1) `touch canary2` & | <x> *?'
prog="$WORK/prog$odd"
src="$WORK/src$odd"
bin="$WORK/bin$odd"
mkdir -p "$prog" "$src" "$bin"
cp "$RAVELIN" "$prog/ravelin"
# The device name ends in a Windows-1252 micro sign, which the tools receive as UTF-8.
{ printf 'PIC16F84%s\265: PBC PORTB=8\n' "$odd"; cat "$(dirname "$RAVELIN")/device.ide"; } >"$prog/device.ide"
micro=$(printf '\302\265')

# Each tool writes its folder and its arguments, one a line, beside itself.
for tool in cc prog; do
  cat >"$bin/$tool.sh" <<'SCRIPT'
#!/bin/sh
here=$(dirname "$0"); name=$(basename "$0" .sh)
{ pwd; for a in "$@"; do printf '%s\n' "$a"; done; } >"$here/$name.tmp"
mv "$here/$name.tmp" "$here/$name.args"
echo 'PICBASIC PRO(TM) COMPILER 2.60, Copyright'
SCRIPT
  chmod +x "$bin/$tool.sh"
done

doc="$src/blink$odd.pbp"
printf 'HIGH PORTB.0\r\n' >"$doc"
{
  printf '[Startup]\n'
  printf 'CompilerPathName=%s\n' "$bin/cc.sh"
  printf 'CompilerCommandLineOptions=-v\n'
  printf 'AutoCloseCW=0\n'
  printf 'DefaultDevice=0\n'
  printf 'ProgrammerType=3\n'
  printf 'ProgrammerPathNameOther=%s\n' "$bin/prog.sh"
  printf 'ProgrammerCommandLineOptionsOther="{HexFileWinPath}" "{DeviceName}"\n'
} >"$RAVELIN_SETTINGS"


cd "$WORK"
"$prog/ravelin" "$doc" >"$WORK/app.log" 2>&1 &
APP_PID=$!
win=$(wait_window "^Tallowby Lite - ") || { cat "$WORK/app.log"; exit 1; }

xdotool windowfocus --sync "$win"
xdotool key --clearmodifiers F5
wait_file "$bin/cc.args" || fail "the compiler did not start: $(cat "$prog/runpb.sh" 2>/dev/null)"
expected=$(printf '%s\n%s\n%s\n%s' "$src" "-v" "-p16F84$odd$micro" "$doc")
[ "$(cat "$bin/cc.args")" = "$expected" ] || fail "the compiler received: $(cat "$bin/cc.args")"
wait_window '^Compiler Output - Esc to Close$' >/dev/null || fail "no output window"
output_read() { [ "$(cat "$prog/temp.dat" 2>/dev/null)" = 'PICBASIC PRO(TM) COMPILER 2.60, Copyright' ]; }
wait_for 20 output_read || true
[ "$(cat "$prog/temp.dat")" = 'PICBASIC PRO(TM) COMPILER 2.60, Copyright' ] || fail "temp.dat: $(cat "$prog/temp.dat")"

xdotool windowfocus --sync "$win"
xdotool key --clearmodifiers F6
wait_file "$bin/prog.args" || fail "the programmer did not start"
expected=$(printf '%s\n%s\n%s' "$bin" "$src/blink$odd.hex" "16F84$odd$micro")
[ "$(cat "$bin/prog.args")" = "$expected" ] || fail "the programmer received: $(cat "$bin/prog.args")"

kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
[ -z "$(find "$WORK" -name 'canary*')" ] || fail "a name ran a command: $(find "$WORK" -name 'canary*')"
echo ok
