#!/usr/bin/env bash
# Start-up beside the floors: a bare Qt 6 window and a bare QsciScintilla window loading the same
# file, timed by the peer harness (fresh HOME per run, Xvfb, from fork to idle) in one run.
#
#   bench/startup/peer.sh [[LABEL=]EXECUTABLE ...]     (default: ravelin=build/ravelin)
#
# Env: PEERBENCH (the harness folder; default ../shared/peerbench beside the checkout),
#      SIZES ("1000 100000 1000000"), ROUNDS (3), R (3 measured runs per round and program).
# The programs take turns round by round, so a change in the machine's load falls on all of them.
# Prints a markdown table of medians (idle time, peak memory at idle) and each build's ratios to
# the bare QScintilla window; give two builds (before=... after=...) to compare them in one run.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -gt 0 ] || set -- "ravelin=$root/build/ravelin"
labels=() programs=()
for arg in "$@"; do
  label=ravelin path=$arg
  [[ $arg == *=* ]] && label=${arg%%=*} path=${arg#*=}
  path=$(readlink -f "$path")
  [ -x "$path" ] || { echo "peer.sh: no executable at $path (build first)" >&2; exit 2; }
  labels+=("$label") programs+=("$path")
done
pb=${PEERBENCH:-}
if [ -z "$pb" ]; then
  for candidate in "$root/../shared/peerbench" "$root/../../shared/peerbench"; do
    [ -x "$candidate/startup.sh" ] && pb=$(cd "$candidate" && pwd) && break
  done
fi
[ -n "$pb" ] && [ -x "$pb/startup.sh" ] || { echo "peer.sh: set PEERBENCH to the harness folder" >&2; exit 2; }
sizes=${SIZES:-1000 100000 1000000}
rounds=${ROUNDS:-3}
export R=${R:-3} WARMUP=${WARMUP:-1}

work=$(mktemp -d "${TMPDIR:-/tmp}/ravelin-peer.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$pb/build-floor.sh" "$work/floor" >/dev/null
csv=$work/raw.csv
for n in $sizes; do
  "$pb/gen-source.sh" "$n" "$work/f$n.bas"
done
for ((round = 1; round <= rounds; round++)); do
  for n in $sizes; do
    f=$work/f$n.bas
    CSV=$csv LABEL=qt6-floor MATCH=qt6-floor "$pb/startup.sh" "$work/floor/qt6-floor" "$f" >/dev/null 2>>"$work/log"
    CSV=$csv LABEL=qsci6-floor "$pb/startup.sh" "$work/floor/qsci6-floor" "$f" >/dev/null 2>>"$work/log"
    for k in "${!programs[@]}"; do
      CSV=$csv LABEL=${labels[k]} MATCH="Tallowby Lite" "$pb/startup.sh" "${programs[k]}" "$f" >/dev/null 2>>"$work/log"
    done
  done
done
[ -n "${KEEP_CSV:-}" ] && cp "$csv" "$KEEP_CSV"

echo "$((rounds * R)) runs each, median idle time and peak memory (VmHWM) at idle; ratio = to bare QScintilla"
echo
LC_ALL=C awk -F, -v builds="${labels[*]}" '
function median(s,   a, n, i, j, t) {
  n = split(s, a, " ")
  if (n == 0) return -1
  for (i = 1; i <= n; i++) a[i] += 0
  for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j+1] = a[j]; a[j+1] = t }
  return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
function cell(k) { return (k in idle) ? sprintf("%.0f ms, %.1f MiB", median(idle[k]), median(hwm[k])) : "n/a" }
FNR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next }
$c["run"] < 1 || $c["ok"] != 1 || $c["idle_ms"] == "NA" { next }
{
  k = $c["label"] SUBSEP $c["lines"]
  if (!($c["lines"] in seen)) { seen[$c["lines"]] = 1; order[++nl] = $c["lines"] }
  idle[k] = idle[k] " " $c["idle_ms"]; hwm[k] = hwm[k] " " $c["hwm_idle_mib"]
}
END {
  nb = split(builds, b, " ")
  head = "| file | bare Qt | bare QScintilla |"; rule = "|---|---|---|"
  for (j = 1; j <= nb; j++) { head = head " " b[j] " | ratio (time, memory) |"; rule = rule "---|---|" }
  print head; print rule
  for (i = 1; i <= nl; i++) {
    n = order[i]; q = "qsci6-floor" SUBSEP n
    row = sprintf("| %s lines | %s | %s |", n, cell("qt6-floor" SUBSEP n), cell(q))
    for (j = 1; j <= nb; j++) {
      r = b[j] SUBSEP n; ratio = "n/a"
      if ((q in idle) && (r in idle))
        ratio = sprintf("%.2fx, %.2fx", median(idle[r]) / median(idle[q]), median(hwm[r]) / median(hwm[q]))
      row = row sprintf(" %s | %s |", cell(r), ratio)
    }
    print row
  }
}' "$csv"
