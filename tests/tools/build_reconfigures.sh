#!/usr/bin/env bash
# tools/build.sh configures on the first run and whenever CMAKE_ARGS change, afresh when a cache is
# there, and otherwise only builds.
set -euo pipefail
repo=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
cat >"$scratch/bin/cmake" <<FAKE
#!/bin/sh
echo "\$*" >>"$scratch/calls"
case " \$* " in *" -B "*) touch "$scratch/b/build.ninja" "$scratch/b/CMakeCache.txt" ;; esac
FAKE
chmod +x "$scratch/bin/cmake"
mkdir "$scratch/b"
run() { : >"$scratch/calls"; PATH=$scratch/bin:$PATH BUILD_DIR=$scratch/b CMAKE_ARGS=$1 "$BASH" "$repo/tools/build.sh"; }
expect() {
  local want
  want=$(printf '%s\n' "$@")
  [ "$(cat "$scratch/calls")" = "$want" ] || { printf 'expected:\n%s\ngot:\n' "$want"; cat "$scratch/calls"; exit 1; }
}
# The build takes its parallelism from JOBS when the caller sets it.
n=${JOBS:-$(nproc)}
run "-DRAVELIN_SANITIZE=ON -DRAVELIN_BENCH=OFF"
expect "-S . -B $scratch/b -G Ninja -DRAVELIN_SANITIZE=ON -DRAVELIN_BENCH=OFF" "--build $scratch/b --parallel $n"
run "-DRAVELIN_SANITIZE=ON -DRAVELIN_BENCH=OFF"
expect "--build $scratch/b --parallel $n"
run ""
expect "--fresh -S . -B $scratch/b -G Ninja" "--build $scratch/b --parallel $n"
run ""
expect "--build $scratch/b --parallel $n"
# TARGET builds that target alone.
TARGET=ravelin run ""
expect "--build $scratch/b --parallel $n --target ravelin"
# A folder configured without GoogleTest: building the IDE alone leaves it so, a whole build
# configures again to find the tests.
touch "$scratch/b/ravelin-tests-left-out"
TARGET=ravelin run ""
expect "--build $scratch/b --parallel $n --target ravelin"
run ""
expect "--fresh -S . -B $scratch/b -G Ninja" "--build $scratch/b --parallel $n"
