#!/usr/bin/env bash
# Instructions per typed key, the plain document window beside the one with every aid on
# ("window all"), from one run of bench_typing under callgrind: only the measured keys are collected,
# and the bench cuts the counts at each row and column. Instruction counts hardly move with the
# machine's load, so this gives the verdict on a busy machine too.
#
#   bench/typing/callgrind.sh [LINES] [KEYS]   (default: 100000 20; the bench's own CPU figures,
#                                               slowed by callgrind, are printed first)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
lines=${1:-100000}
keys=${2:-20}
command -v valgrind >/dev/null || { echo "callgrind.sh: needs valgrind" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/ravelin-typing.XXXXXX")
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} valgrind --tool=callgrind --collect-atstart=no \
  --callgrind-out-file="$work/out" "$root/build/bench/typing/bench_typing" "$lines" "$keys" pair 2>"$work/log"
echo "instructions per key (mean of $keys keys), $lines lines:"
declare -A count
order=()
for file in "$work"/out.*; do
  part=$(sed -n 's/^desc: Trigger: Client Request: //p' "$file")
  total=$(sed -n 's/^summary: //p' "$file")
  if [ -z "$part" ] || [ -z "$total" ]; then continue; fi
  count[$part]=$total
  order+=("$part")
done
for part in "${order[@]}"; do
  printf '  %-28s %12d\n' "$part" $((count[$part] / keys))
done
for part in "${order[@]}"; do
  case $part in
    "window: "*)
      column=${part#window: }
      all=${count["window all: $column"]:-}
      [ -n "$all" ] && awk -v a="$all" -v p="${count[$part]}" -v c="$column" \
        'BEGIN { printf "  ratio %-22s %11.2fx\n", c, a / p }'
      ;;
  esac
done
