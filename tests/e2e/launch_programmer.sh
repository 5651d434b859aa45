#!/usr/bin/env bash
# F6 with the "Other" programmer, a recording script, and the template {HexFileWinPath} {DeviceName}:
# the script gets the hex path beside the document and the selected device. A document whose name
# holds ";", "$(...)" and quotes reaches the script as one word of text and runs nothing else.
source "$(dirname "$0")/lib.bash"
start_xvfb

bin=$WORK/bin
mkdir -p "$bin" "$WORK/proj"
cat >"$bin/record.sh" <<'SCRIPT'
#!/bin/sh
{ pwd; for a in "$@"; do printf '%s\n' "$a"; done; } >"$(dirname "$0")/args.tmp"
mv "$(dirname "$0")/args.tmp" "$(dirname "$0")/args.txt"
SCRIPT
chmod +x "$bin/record.sh"

# Runs the program on `doc` with the option template `template`, presses F6 and waits for the record.
launch() {
  local doc=$1 template=$2
  rm -f "$bin/args.txt"
  printf 'HIGH PORTB.0\r\n' >"$doc"
  cat >"$RAVELIN_SETTINGS" <<INI
[Startup]
ProgrammerType=3
ProgrammerPathNameOther=$bin/record.sh
ProgrammerCommandLineOptionsOther=$template
INI
  "$RAVELIN" "$doc" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  local win
  win=$(wait_window "^Tallowby Lite - ") || { cat "$WORK/app.log"; exit 1; }
  xdotool windowfocus --sync "$win"
  xdotool key --clearmodifiers F6
  wait_for 20 test -f "$bin/args.txt" || true
  [ -f "$bin/args.txt" ] || fail "the programmer did not start for $doc"
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=
}

device=$(head -n1 "$(dirname "$RAVELIN")/device.ide" | cut -d: -f1 | cut -c4-)

launch "$WORK/proj/blink.pbp" '{HexFileWinPath} {DeviceName}'
expected=$(printf '%s\n%s\n%s' "$bin" "$WORK/proj/blink.hex" "$device")
[ "$(cat "$bin/args.txt")" = "$expected" ] || fail "recorded: $(cat "$bin/args.txt")"

odd="$WORK/proj/a;b \$(touch pwned) \`touch pwned2\` 'q'.pbp"
launch "$odd" '"{HexFileWinPath}" {DeviceName}'
expected=$(printf '%s\n%s\n%s' "$bin" "$WORK/proj/a;b \$(touch pwned) \`touch pwned2\` 'q'.hex" "$device")
[ "$(cat "$bin/args.txt")" = "$expected" ] || fail "recorded: $(cat "$bin/args.txt")"
[ -z "$(find "$WORK" -name 'pwned*')" ] || fail "a document name ran a command"
echo ok
