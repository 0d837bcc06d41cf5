#!/usr/bin/env bash
# Configures and builds Quillaro in build/ (or $QUILLARO_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${QUILLARO_BUILD_DIR:-build}"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" "${generator[@]}" "$@"
cmake --build "$build" -j"$(nproc)"
