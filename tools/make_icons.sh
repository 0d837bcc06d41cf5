#!/usr/bin/env bash
# Draws the PNG sizes of the icon from packaging/icons/quillaro.svg. Run it
# after changing the drawing and commit the PNGs; building needs only them.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" quillaro.svg -o "quillaro-$size.png"
done
