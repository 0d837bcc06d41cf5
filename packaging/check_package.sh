#!/usr/bin/env bash
# Builds the Debian package from the build directory given and checks it:
# lintian finds neither error nor warning; its fields and dependencies, the
# exact list of files it installs (the same as `cmake --install`), the menu
# entry (desktop-file-validate), the AppStream metainfo (appstreamcli), the
# manual pages, every icon size, the folder quillaro-menu starts the
# program in, and that the packaged program starts.
set -euo pipefail
export LC_ALL=C

build="$(cd "$1" && pwd)"
app_id=fr.quillaro.Quillaro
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

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate lintian appstreamcli man; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done

# What the package holds is built with the program (compressed manual pages
# and changelog, the metainfo).
cmake --build "$build" --target quillaro quillaro_packaging_files >"$work/build.log" 2>&1 ||
    { cat "$work/build.log" >&2; exit 1; }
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
for dep in fonts-liberation qt6-translations-l10n libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6printsupport6 libqt6charts6 libzip4 libc6; do
    grep -Eq "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep"
done

# Exactly these files, owned by root, the programs executable.
files="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort -k3)"
expected="-rwxr-xr-x root/root ./usr/bin/quillaro
-rwxr-xr-x root/root ./usr/bin/quillaro-menu
-rw-r--r-- root/root ./usr/lib/x86_64-linux-gnu/quillaro/quillaro_archive.so
-rw-r--r-- root/root ./usr/lib/x86_64-linux-gnu/quillaro/quillaro_charts.so
-rw-r--r-- root/root ./usr/lib/x86_64-linux-gnu/quillaro/quillaro_print.so
-rw-r--r-- root/root ./usr/lib/x86_64-linux-gnu/quillaro/quillaro_sound.so
-rw-r--r-- root/root ./usr/share/applications/$app_id.desktop
-rw-r--r-- root/root ./usr/share/doc/quillaro/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/quillaro/copyright"
for size in 128 16 22 256 32 48 64; do
    expected+="
-rw-r--r-- root/root ./usr/share/icons/hicolor/${size}x${size}/apps/quillaro.png"
done
expected+="
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/quillaro.svg
-rw-r--r-- root/root ./usr/share/man/man1/quillaro-menu.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/quillaro.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/$app_id.metainfo.xml"
expect_eq "package contents" "$files" "$expected"

# lintian: no error, no warning (the package carries no override).
lintian --fail-on error,warning --display-level ">=warning" "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(cat "$work/lintian.log")"

# `cmake --install` installs the same files as the package.
cmake --install "$build" --prefix "$work/installed" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; exit 1; }
expect_eq "files of cmake --install" \
    "$(cd "$work/installed" && find . -type f | sed 's|^\./|./usr/|' | sort)" \
    "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)"

root="$work/root"
dpkg-deb -x "$deb" "$root"

# The menu entry, named by the application id.
desktop="$root/usr/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app_id.desktop"
key() { sed -n "s/^$1=//p" "$desktop"; }
expect_eq Name "$(key Name)" Quillaro
expect_eq Categories "$(key Categories)" "Education;Math;"
expect_eq Icon "$(key Icon)" quillaro
[ -n "$(key Comment)" ] || fail "no Comment"
exec_name="$(key Exec)"
[ -x "$root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not a packaged program"

# The metainfo: valid without warning, for the same id as the menu entry.
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.log")"
# The installed tree as a software centre reads it: metainfo and menu entry together.
appstreamcli validate-tree --no-net "$root" >>"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$work/appstream.log")"
! grep -Eq '^[EW]:' "$work/appstream.log" || fail "appstreamcli warns: $(cat "$work/appstream.log")"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metainfo lacks the licence"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "the metainfo lacks the content rating"

# The manual pages: compressed, shown by man without a warning, in French,
# with the option of the data folder and the starting password.
for page in quillaro quillaro-menu; do
    gz="$root/usr/share/man/man1/$page.1.gz"
    gzip -t "$gz" || fail "$page.1.gz is not gzip"
    shown="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$gz" 2>"$work/man.err")"
    [ ! -s "$work/man.err" ] || fail "man warns on $page.1: $(cat "$work/man.err")"
    grep -q "^NOM" <<<"$shown" || fail "$page.1 has no NOM section"
done
shown="$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$root/usr/share/man/man1/quillaro.1.gz" 2>/dev/null)"
for text in "--dossier DOSSIER" KT58MWDH Quillaro.conf CLASSES.txt DEFAUT.txt; do
    grep -qF -- "$text" <<<"$shown" || fail "quillaro.1 does not mention $text"
done

# Each PNG has the size of its folder.
for size in 16 22 32 48 64 128 256; do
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
