#!/usr/bin/env bash
# Two running copies compile at the same time: a slow compile with an error in the first and a
# quick clean one in the second. Each copy's output window shows its own compile's result: the
# slow one's error is not hidden behind the quick one's clean output.
source "$(dirname "$0")/lib.bash"
gpasm_program_folder AutoCloseCWTime=60
sed -i "s|^CompilerPathName=.*|CompilerPathName=$WORK/slow-gpasm.sh|" "$RAVELIN_SETTINGS"
start_xvfb

# gpasm, held back for the slow program until the test says go.
cat >"$WORK/slow-gpasm.sh" <<SCRIPT
#!/bin/sh
for last; do :; done
case "\$last" in
*slow.asm) echo \$\$ >"$WORK/slow.pid"; while [ ! -e "$WORK/go" ]; do sleep 0.05; done ;;
esac
exec /usr/bin/gpasm "\$@"
SCRIPT
chmod 755 "$WORK/slow-gpasm.sh"

# Prints the id of the first visible window of process $1 whose name matches $2, waiting up to 20 s.
wait_window_of() {
  local id=""
  for _ in $(seq 1 200); do
    id=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Starts a copy on one document, presses F5 in it and prints its process id.
compile_in_a_copy() {
  "$prog/ravelin" "$1" >>"$WORK/app.log" 2>&1 &
  local pid=$! win
  win=$(wait_window_of "$pid" "^Tallowby Lite - ") || { cat "$WORK/app.log" >&2; return 1; }
  xdotool windowfocus --sync "$win"
  xdotool key --clearmodifiers F5
  echo "$pid"
}

printf '\torg 0\n\tgoto nowhere\n\tend\n' >"$WORK/my src/slow.asm"
printf '\torg 0\nloop\tgoto loop\n\tend\n' >"$WORK/my src/quick.asm"

SLOW=$(compile_in_a_copy "$WORK/my src/slow.asm") || fail "the first copy did not start"
wait_for 20 test -s "$WORK/slow.pid" || true
[ -s "$WORK/slow.pid" ] || fail "the slow compile did not start"

QUICK=$(compile_in_a_copy "$WORK/my src/quick.asm") || fail "the second copy did not start"
APP_PID=$QUICK
wait_window_of "$QUICK" '^Compiler Output - Auto Close in: ' >/dev/null || fail "no clean result in the second copy"
[ -s "$WORK/my src/quick.hex" ] || fail "no quick.hex"

touch "$WORK/go"
for _ in $(seq 1 200); do
  xdotool search --all --onlyvisible --pid "$SLOW" --name '^Compiler Output - Auto Close in: ' >/dev/null 2>&1 &&
    fail "the first copy shows the second copy's clean result"
  xdotool search --all --onlyvisible --pid "$SLOW" --name '^Compiler Output - Auto Close Canceled - Esc to Close$' \
    >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --all --onlyvisible --pid "$SLOW" --name '^Compiler Output - Auto Close Canceled - Esc to Close$' \
  >/dev/null 2>&1 || fail "the first copy shows no error for its own compile"
grep -q 'nowhere' "$prog/temp.dat" || fail "the first copy's result: $(cat "$prog/temp.dat")"
# The second copy's window still shows its own clean result.
xdotool search --all --onlyvisible --pid "$QUICK" --name '^Compiler Output - Auto Close in: ' >/dev/null ||
  fail "the second copy's output window changed"

kill "$SLOW" "$QUICK"
wait "$SLOW" "$QUICK" 2>/dev/null || true
APP_PID=
echo ok
