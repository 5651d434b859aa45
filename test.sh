#!/usr/bin/env bash
# Set-up, build, and run every test (unit, GUI on the offscreen platform, end-to-end under Xvfb),
# then the whole suite again built with AddressSanitizer and UndefinedBehaviorSanitizer, then the
# Windows half under Wine (tools/wine-tests.sh). QUICK=1 skips the sanitizer pass and Wine (WINE=1
# keeps Wine); JOBS=n limits parallel builds and tests; extra arguments go to ctest (e.g. -R Lexer).
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh --tests
tools/check-format.sh
tools/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --no-tests=error --parallel "${JOBS:-$(nproc)}" "$@"
if [ "${QUICK:-0}" != 1 ]; then
  BUILD_DIR=build-sanitize CMAKE_ARGS="-DRAVELIN_SANITIZE=ON -DRAVELIN_BENCH=OFF" tools/build.sh
  # Leaks are checked too: a leak fails the test that made it; tools/lsan.supp names the libraries
  # whose process-lifetime caches are none of ours. The fuzz targets run after, a few seconds each.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0 \
    ctest --test-dir build-sanitize --output-on-failure --parallel "${JOBS:-$(nproc)}" "$@"
  tools/fuzz.sh
fi
# The Windows half, cross-built with mingw-w64 and run under Wine; QUICK=1 leaves it out unless
# WINE=1 asks for it.
if [ "${QUICK:-0}" != 1 ] || [ "${WINE:-0}" = 1 ]; then
  tools/wine-tests.sh "$@"
fi
