#!/usr/bin/env bash
# tools/screenshot.sh leaves no X server, no IDE and no scratch folder behind, whether the picture
# is taken or the script is killed before the IDE has started.
set -euo pipefail
repo=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin" "$scratch/build" "$scratch/tmp"
# The X server names display 99 and waits, unless it stands for a kill (Ctrl-C, a runner's
# timeout) that arrives while the script still waits for it; the IDE waits. Both tell who they are.
cat >"$scratch/bin/Xvfb" <<FAKE
#!/bin/sh
echo \$\$ >"$scratch/xvfb.pid"
if [ -e "$scratch/kill-early" ]; then
  sleep 1
  kill -TERM \$PPID
else
  echo 99 >&3
fi
exec sleep 300
FAKE
cat >"$scratch/build/ravelin" <<FAKE
#!/bin/sh
echo \$\$ >"$scratch/app.pid"
exec sleep 300
FAKE
chmod +x "$scratch/bin/Xvfb" "$scratch/build/ravelin"
failed=0
printf '#!/bin/sh\ntouch "$3"\n' >"$scratch/bin/import"
chmod +x "$scratch/bin/import"
for how in taken killed-early; do
  rm -f "$scratch/xvfb.pid" "$scratch/app.pid" "$scratch/kill-early"
  [ "$how" = taken ] || touch "$scratch/kill-early"
  PATH=$scratch/bin:$PATH TMPDIR=$scratch/tmp BUILD_DIR=$scratch/build WAIT=0 \
    "$BASH" "$repo/tools/screenshot.sh" "$scratch/shot.png" >/dev/null 2>&1 || true
  started=(xvfb)
  [ "$how" = taken ] && started+=(app)
  for who in "${started[@]}"; do
    [ -s "$scratch/$who.pid" ] || { echo "$how: $who never started"; failed=1; continue; }
    pid=$(cat "$scratch/$who.pid")
    if kill -0 "$pid" 2>/dev/null; then
      echo "$how: $who is still running"
      kill "$pid"
      failed=1
    fi
  done
  if [ -n "$(ls -A "$scratch/tmp")" ]; then
    echo "$how: scratch folder left: $(ls -A "$scratch/tmp")"
    rm -rf "${scratch:?}/tmp/"*
    failed=1
  fi
done
exit "$failed"
