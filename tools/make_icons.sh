#!/usr/bin/env bash
# Draws the PNG sizes of the icon from the drawings of packaging/icons/: the
# small sizes (16, 22, 32) from their own drawing on whole pixels
# (quillaro-<size>.svg), the others from quillaro.svg. Run it after changing
# a drawing and commit the PNGs; building needs only them.
# Needs rsvg-convert (Debian package librsvg2-bin, installed by tools/deps.sh).
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 22 32 48 64 128 256; do
    drawing=quillaro.svg
    [ -f "quillaro-$size.svg" ] && drawing="quillaro-$size.svg"
    rsvg-convert -w "$size" -h "$size" "$drawing" -o "quillaro-$size.png"
done
