#!/usr/bin/env bash
# Installs the Debian packages that building and testing Quillaro need,
# only those that are missing. Works as root, or through sudo otherwise.
set -euo pipefail

# openssh-server, sshfs, fuse3, faketime: the network share test serves a
# folder through a private sshd and mounts it through sshfs.
# libxcb-damage0-dev: the bench sees the first frame a start paints.
# libfontconfig-dev: the program reads the font configuration early.
# libzip-dev: the archive module writes zip files; unzip lists them in a test.
packages=(cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev qt6-charts-dev libgl-dev pkg-config libfontconfig-dev
          fonts-liberation poppler-utils desktop-file-utils dpkg-dev
          qt6-translations-l10n lintian appstream man-db xvfb xauth librsvg2-bin
          dbus-daemon at-spi2-core python3-pyatspi libxcb-damage0-dev
          openssh-server openssh-client sshfs fuse3 faketime util-linux
          clang-14 libclang-rt-14-dev
          libzip-dev unzip)
# Installed without their recommended packages: LibreOffice Calc without a
# display (about 80 MB), which opens the class export in the tests as a
# teacher's spreadsheet does.
lean_packages=(libreoffice-calc-nogui)
missing=()
lean_missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
for p in "${lean_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || lean_missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ ${#lean_missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
[ ${#missing[@]} -eq 0 ] || "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
[ ${#lean_missing[@]} -eq 0 ] || "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${lean_missing[@]}"
