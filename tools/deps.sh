#!/usr/bin/env bash
# Installs the Debian packages that building and testing Quillaro need,
# only those that are missing. Works as root, or through sudo otherwise.
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev qt6-charts-dev libgl-dev
          fonts-liberation poppler-utils desktop-file-utils dpkg-dev
          qt6-translations-l10n lintian appstream man-db xvfb xauth librsvg2-bin
          clang-14 libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}"
