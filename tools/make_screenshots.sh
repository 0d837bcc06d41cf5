#!/usr/bin/env bash
# Makes the screenshots of packaging/captures/ (the metainfo's screenshots,
# the pictures of the help) under a virtual display (Xvfb), from the program
# as it is built in build/ (or $QUILLARO_BUILD_DIR). Run it after changing
# what they show and commit the PNGs.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/deps.sh"
build="$here/${QUILLARO_BUILD_DIR:-build}"
generator=()
command -v ninja >/dev/null && [ ! -f "$build/CMakeCache.txt" ] && generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" -DQUILLARO_SCREENSHOTS=ON >/dev/null
cmake --build "$build" --target quillaro_screenshots
# A screen of 1024 x 768, the smallest a school computer has; fonts as the
# package installs them.
xvfb-run -a -s "-screen 0 1024x768x24" \
    env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 LC_ALL=C.UTF-8 \
    "$build/quillaro_screenshots" "$here/packaging/captures"
