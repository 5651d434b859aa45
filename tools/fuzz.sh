#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into ${FUZZ_BUILD_DIR:-build-fuzz} and runs each
# for FUZZ_SECONDS (10 unless told) from its seed corpus in fuzz/corpus/. New inputs go to a
# scratch corpus in the build folder, so the committed seeds stay as they are; a crash leaves its
# input in the build folder's crashes/ and fails the run.
#   tools/fuzz.sh                  every target
#   tools/fuzz.sh fuzz_lexer ...   the named ones
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-10}
cxx=${FUZZ_CXX:-$(command -v clang++ || command -v clang++-14)}
if [ ! -f "$build/build.ninja" ]; then
  CXX=$cxx cmake -S fuzz -B "$build" -G Ninja
fi
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do
    targets+=("fuzz_$(basename "$dir")")
  done
fi
mkdir -p "$build/crashes"
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  scratch="$build/corpus/$name"
  mkdir -p "$scratch"
  log="$build/$name.log"
  # -timeout: an input that takes five seconds is a hang; the RSS limit catches runaway memory.
  if ! "$build/$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -artifact_prefix="$build/crashes/$name-" "$scratch" "fuzz/corpus/$name" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "$target failed; the input is in $build/crashes/, the whole log in $log" >&2
    exit 1
  fi
  echo "$target: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$log" | tail -n 1)s"
done
