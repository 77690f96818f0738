#!/usr/bin/env bash
# Sets up, builds, and runs every test (unit, golden, fuzz replay) through ctest;
# the golden programs run both in memory and as built executables. Then the
# same suite again with a compiler built with AddressSanitizer and
# UndefinedBehaviorSanitizer (skip with ZELVO_SKIP_SANITIZERS=1; skipped on fewer than four cores).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
export ZELVO_DIFFERENTIAL=1

bash "$root/scripts/build.sh"
ctest --test-dir "${ZELVO_BUILD_DIR:-$root/build}" --output-on-failure -j "$jobs"

# The sanitizer rebuild doubles the build: with fewer than four cores the two
# would not fit CI's time, so there it runs only when asked for.
if [ "$jobs" -lt 4 ] && [ "${ZELVO_FORCE_SANITIZERS:-0}" != 1 ]; then
  echo "test: $jobs cores: the sanitizer pass is skipped (ZELVO_FORCE_SANITIZERS=1 runs it)"
  ZELVO_SKIP_SANITIZERS=1
fi
if [ "${ZELVO_SKIP_SANITIZERS:-0}" != 1 ]; then
  sanitized="$root/build-sanitize"
  ZELVO_BUILD_DIR="$sanitized" ZELVO_CMAKE_ARGS="-DZELVO_SANITIZE=ON" bash "$root/scripts/build.sh"
  # The compiler ends on purpose through exit() with live objects; leaks are not findings here.
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$sanitized" --output-on-failure -j "$jobs"
fi
