#!/usr/bin/env bash
# Installs what is missing, builds Quillaro without its tests (in release
# mode, in build-paquet/ or $QUILLARO_PACKAGE_BUILD_DIR) and makes its Debian
# package in that folder's paquet/. The package's maintainer is taken from
# $QUILLARO_MAINTAINER ("Nom <adresse>") when it is set.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/deps.sh"
build="$here/${QUILLARO_PACKAGE_BUILD_DIR:-build-paquet}"
options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF)
[ -n "${QUILLARO_MAINTAINER:-}" ] && options+=("-DQUILLARO_MAINTAINER=$QUILLARO_MAINTAINER")
command -v ninja >/dev/null && [ ! -f "$build/CMakeCache.txt" ] && options+=(-G Ninja)
cmake -S "$here" -B "$build" "${options[@]}"
cmake --build "$build" -j"$(nproc)"
rm -rf "$build/paquet"
(cd "$build" && cpack -G DEB -B "$build/paquet")
echo "Paquet : $(ls "$build"/paquet/*.deb)"
