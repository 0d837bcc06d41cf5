#!/usr/bin/env bash
# Builds the Debian package from the build directory given and checks it:
# its fields and dependencies, the exact list of files it installs, the menu
# entry (desktop-file-validate), the icons, the folder quillaro-menu starts
# the program in, and that the packaged program starts.
set -euo pipefail

build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_eq() { # what, actual, expected
    [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
}

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; exit 1; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb made" >&2; ls -l "$work/out" >&2; exit 1; }
deb="${debs[0]}"
echo "package: $(basename "$deb")"

# Fields and dependencies.
expect_eq Package "$(dpkg-deb -f "$deb" Package)" quillaro
expect_eq Section "$(dpkg-deb -f "$deb" Section)" education
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for dep in fonts-liberation libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6printsupport6 libc6; do
    grep -Eq "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep"
done

# Exactly these files, owned by root, the programs executable.
files="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort -k3)"
expected="-rwxr-xr-x root/root ./usr/bin/quillaro
-rwxr-xr-x root/root ./usr/bin/quillaro-menu
-rw-r--r-- root/root ./usr/lib/quillaro/quillaro_sound.so
-rw-r--r-- root/root ./usr/share/applications/quillaro.desktop
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/quillaro.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/quillaro.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/quillaro.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/64x64/apps/quillaro.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/quillaro.svg"
expect_eq "package contents" "$files" "$expected"

root="$work/root"
dpkg-deb -x "$deb" "$root"

# The menu entry.
desktop="$root/usr/share/applications/quillaro.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects quillaro.desktop"
key() { sed -n "s/^$1=//p" "$desktop"; }
expect_eq Name "$(key Name)" Quillaro
expect_eq Categories "$(key Categories)" "Education;Math;"
expect_eq Icon "$(key Icon)" quillaro
[ -n "$(key Comment)" ] || fail "no Comment"
exec_name="$(key Exec)"
[ -x "$root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not a packaged program"

# Each PNG has the size of its folder.
for size in 48 64 128 256; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/quillaro.png"
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
    expect_eq "width of ${size}x${size} icon" $(((w1 << 24) + (w2 << 16) + (w3 << 8) + w4)) "$size"
    expect_eq "height of ${size}x${size} icon" $(((h1 << 24) + (h2 << 16) + (h3 << 8) + h4)) "$size"
done
grep -q "<svg" "$root/usr/share/icons/hicolor/scalable/apps/quillaro.svg" || fail "quillaro.svg is no SVG"

# quillaro-menu starts the program in its own folder of the data directory,
# made when missing; a stand-in program reports where it runs.
fake="$work/fake/bin"
mkdir -p "$fake" "$work/home"
cp "$root/usr/bin/quillaro-menu" "$fake/"
printf '#!/bin/sh\npwd\n' >"$fake/quillaro"
chmod +x "$fake/quillaro"
expect_eq "folder with no XDG_DATA_HOME" \
    "$(cd / && env -u XDG_DATA_HOME HOME="$work/home" "$fake/quillaro-menu")" "$work/home/.local/share/Quillaro"
expect_eq "folder with XDG_DATA_HOME" \
    "$(cd / && HOME="$work/home" XDG_DATA_HOME="$work/data" "$fake/quillaro-menu")" "$work/data/Quillaro"
expect_eq "folder with a relative XDG_DATA_HOME" \
    "$(cd / && HOME="$work/home" XDG_DATA_HOME="data" "$fake/quillaro-menu")" "$work/home/.local/share/Quillaro"
expect_eq "folder when it exists already" \
    "$(cd / && HOME="$work/home" XDG_DATA_HOME="$work/data" "$fake/quillaro-menu")" "$work/data/Quillaro"

# The packaged program starts and keeps running until stopped.
mkdir -p "$work/run"
(cd "$work/run" && exec env QT_QPA_PLATFORM=offscreen "$root/usr/bin/quillaro" >"$work/run.log" 2>&1) &
pid=$!
sleep 1
if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid" 2>/dev/null || true
else
    fail "the packaged quillaro stopped at once: $(cat "$work/run.log")"
fi
pid=""

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "package checked"
