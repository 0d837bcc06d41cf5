#!/usr/bin/env bash
# Builds Quillaro and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (CMake option QUILLARO_SANITIZE) in build-asan/
# and runs the whole test suite there; any report fails the run.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/deps.sh"
build="$here/build-asan"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$here" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DQUILLARO_SANITIZE=ON
cmake --build "$build" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
# A report stops the test program at once, which fails its test.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
