#!/usr/bin/env bash
# Under a Turkish locale (where the C library's upper case of "i" is not "I"), F5 compiles
# blink.v2.pbp with Debian's gpasm and F6 then hands a recording programmer every placeholder of
# its template filled in: the document, and the hex file that compile wrote, blink.v2.hex.
source "$(dirname "$0")/lib.bash"

# The locale is generated into the test's own folder, so the system needs none installed.
locales=$WORK/locales
mkdir -p "$locales"
localedef -i tr_TR -f UTF-8 "$locales/tr_TR.UTF-8" >/dev/null 2>&1 || true
[ -f "$locales/tr_TR.UTF-8/LC_CTYPE" ] ||
  fail "tr_TR.UTF-8 could not be generated with localedef (tools/setup.sh installs the package locales)"
[ -z "$(LOCPATH=$locales LC_ALL=tr_TR.UTF-8 locale 2>&1 >/dev/null)" ] || fail "the generated locale does not load"

bin=$WORK/bin
mkdir -p "$bin"
cat >"$bin/record.sh" <<'SCRIPT'
#!/bin/sh
{ pwd; for a in "$@"; do printf '%s\n' "$a"; done; } >"$(dirname "$0")/args.tmp"
mv "$(dirname "$0")/args.tmp" "$(dirname "$0")/args.txt"
SCRIPT
chmod +x "$bin/record.sh"
gpasm_program_folder AutoCloseCW=0 ProgrammerType=3 "ProgrammerPathNameOther=$bin/record.sh" \
  "ProgrammerCommandLineOptionsOther={FileNameWinPath} {filenamedospath} {HexFileWinPath} {HexFileDosPath} {DeviceName} {devicename}"
start_xvfb

src="$WORK/my src"
doc="$src/blink.v2.pbp"
printf '\torg 0\nloop\tgoto loop\n\tend\n' >"$doc"
# What another program of the same stem left: it must not reach the programmer.
printf ':00000001FF\n' >"$src/blink.hex"

LOCPATH=$locales LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 "$prog/ravelin" "$doc" >"$WORK/app.log" 2>&1 &
APP_PID=$!
win=$(wait_window "^Tallowby Lite - ") || { cat "$WORK/app.log"; exit 1; }
xdotool windowfocus --sync "$win"
xdotool key --clearmodifiers F5
wait_window '^Compiler Output - Esc to Close$' >/dev/null || fail "no output window"
wait_for 20 test -s "$src/blink.v2.hex" || true
[ -s "$src/blink.v2.hex" ] || fail "gpasm wrote no blink.v2.hex: $(cat "$prog/temp.dat" 2>/dev/null)"

xdotool windowfocus --sync "$win"
xdotool key --clearmodifiers F6
wait_for 20 test -f "$bin/args.txt" || true
[ -f "$bin/args.txt" ] || fail "the programmer did not start (a message box stands in the way?)"
expected=$(printf '%s\n' "$bin" "$doc" "$doc" "$src/blink.v2.hex" "$src/blink.v2.hex" 16F84 16F84)
[ "$(cat "$bin/args.txt")" = "$expected" ] || fail "the programmer received: $(cat "$bin/args.txt")"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
echo ok
