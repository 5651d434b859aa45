#!/usr/bin/env bash
# ./run.sh sets up and builds only the IDE before starting it; ./test.sh sets up the tests' packages
# too and builds everything. Both run here in a copy of the tree whose tools record their calls.
set -euo pipefail
repo=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tree/tools" "$scratch/tree/build" "$scratch/bin"
cp "$repo/run.sh" "$repo/test.sh" "$scratch/tree/"
for tool in setup check-format build; do
  printf '#!/bin/sh\necho "%s $* TARGET=${TARGET:-}" >>"%s/calls"\n' "$tool" "$scratch" >"$scratch/tree/tools/$tool.sh"
done
printf '#!/bin/sh\necho "ravelin $*" >>"%s/calls"\n' "$scratch" >"$scratch/tree/build/ravelin"
printf '#!/bin/sh\necho "ctest $*" >>"%s/calls"\n' "$scratch" >"$scratch/bin/ctest"
chmod +x "$scratch/tree/tools/"*.sh "$scratch/tree/build/ravelin" "$scratch/bin/ctest"
expect() {
  local want
  want=$(printf '%s\n' "$@")
  [ "$(cat "$scratch/calls")" = "$want" ] || { printf 'expected:\n%s\ngot:\n' "$want"; cat "$scratch/calls"; exit 1; }
}

: >"$scratch/calls"
(unset BUILD_DIR TARGET; "$BASH" "$scratch/tree/run.sh" blink.pbp)
expect "setup  TARGET=" "build  TARGET=ravelin" "ravelin blink.pbp"

: >"$scratch/calls"
(unset BUILD_DIR TARGET; PATH=$scratch/bin:$PATH QUICK=1 JOBS=2 "$BASH" "$scratch/tree/test.sh" -R Lexer)
expect "setup --tests TARGET=" "check-format  TARGET=" "build  TARGET=" "ctest --test-dir build --output-on-failure --no-tests=error --parallel 2 -R Lexer"
