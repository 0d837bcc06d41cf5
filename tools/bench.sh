#!/usr/bin/env bash
# Builds Quillaro's benchmarks in release mode in build-bench/ and prints
# their table: each figure next to a baseline measured in the same run, and
# their ratio.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/deps.sh"
build="$here/build-bench"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$here" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DQUILLARO_BENCH=ON -DBUILD_TESTING=OFF
cmake --build "$build" --target quillaro_bench -j"$(nproc)"
# Without a display the windows are drawn off screen, on a screen of
# 1024 x 768 as in the tests: the smallest the windows are designed for.
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] \
    || export QT_QPA_PLATFORM="offscreen:configfile=$here/tests/offscreen-1024x768.json"
export QT_LOGGING_RULES="qt.multimedia*=false"
exec "$build/bench/quillaro_bench" "$@"
