#!/usr/bin/env bash
# Installs what is missing, builds Quillaro and runs every test, headless.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/deps.sh"
"$here/tools/build.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$here/${QUILLARO_BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
