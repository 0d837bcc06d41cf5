#!/usr/bin/env bash
# Installs what is missing, builds Quillaro and makes its Debian package
# in build/paquet/ (or $QUILLARO_BUILD_DIR/paquet/).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/deps.sh"
"$here/tools/build.sh"
build="$here/${QUILLARO_BUILD_DIR:-build}"
cd "$build"
cpack -G DEB -B "$build/paquet"
echo "Paquet : $(ls "$build"/paquet/*.deb)"
