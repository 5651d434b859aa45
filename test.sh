#!/usr/bin/env bash
# Set-up, build, and run every test (unit, GUI on the offscreen platform, end-to-end under Xvfb),
# then the whole suite again built with AddressSanitizer and UndefinedBehaviorSanitizer, then the
# Windows half under Wine (tools/wine-tests.sh). QUICK=1 skips the sanitizer pass and Wine (WINE=1
# keeps Wine); JOBS=n limits parallel builds and tests; extra arguments go to ctest (e.g. -R Lexer).
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
tools/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --parallel "${JOBS:-$(nproc)}" "$@"
if [ "${QUICK:-0}" != 1 ]; then
  BUILD_DIR=build-sanitize CMAKE_ARGS="-DRAVELIN_SANITIZE=ON -DRAVELIN_BENCH=OFF" tools/build.sh
  # Qt and fontconfig keep caches to the end of the process; only real errors are to fail here.
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure --parallel "${JOBS:-$(nproc)}" "$@"
fi
# The Windows half, cross-built with mingw-w64 and run under Wine; QUICK=1 leaves it out unless
# WINE=1 asks for it.
if [ "${QUICK:-0}" != 1 ] || [ "${WINE:-0}" = 1 ]; then
  tools/wine-tests.sh "$@"
fi
