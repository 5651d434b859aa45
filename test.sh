#!/usr/bin/env bash
# Set-up, build, and run every test (unit, GUI on the offscreen platform, end-to-end under Xvfb),
# then the whole suite again built with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, then each libFuzzer target for a few seconds. QUICK=1 skips the
# sanitizer pass and the fuzzers; JOBS=n limits parallel builds and tests; extra arguments go to
# ctest (e.g. -R Lexer).
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
tools/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --parallel "${JOBS:-$(nproc)}" "$@"
if [ "${QUICK:-0}" != 1 ]; then
  BUILD_DIR=build-sanitize CMAKE_ARGS="-DRAVELIN_SANITIZE=ON -DRAVELIN_BENCH=OFF" tools/build.sh
  # A leak fails the test that made it; tools/lsan.supp names the libraries whose caches are none.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure --parallel "${JOBS:-$(nproc)}" "$@"
  tools/fuzz.sh
fi
