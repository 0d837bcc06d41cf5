#!/usr/bin/env bash
# Installs what is missing, builds Quillaro and starts it in the current
# directory (where its class and result files live).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/deps.sh"
"$here/tools/build.sh"
exec "$here/${QUILLARO_BUILD_DIR:-build}/quillaro"
