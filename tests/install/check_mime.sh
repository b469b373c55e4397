#!/usr/bin/env bash
# Checks, as a desktop sees an installed tree next to a spreadsheet, that the program takes
# its own files and leaves plain .csv and .tsv files to the spreadsheet: xdg-mime and gio, the
# two ways desktops ask. The spreadsheet is a stand-in entry, so no spreadsheet need be installed.
# usage: check_mime.sh SHARE_DIR BIN_DIR
set -euo pipefail
share=$1
bin=$2
id=io.github.jacobi_solver.Jacobi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() {
    echo "check_mime: $*" >&2
    exit 1
}

mkdir -p "$out/data/applications" "$out/data/mime/packages" "$out/home" "$out/config" "$out/bin"
cp "$share/applications/$id.desktop" "$out/data/applications/"
cp "$share/mime/packages/$id.xml" "$out/data/mime/packages/"
cp /usr/share/mime/packages/freedesktop.org.xml "$out/data/mime/packages/"
printf '#!/bin/sh\n' >"$out/bin/sheet"
chmod +x "$out/bin/sheet"
cat >"$out/data/applications/sheet.desktop" <<'ENTRY'
[Desktop Entry]
Type=Application
Name=Sheet
Exec=sheet %f
MimeType=text/csv;text/tab-separated-values;
ENTRY
export XDG_DATA_DIRS=$out/data XDG_DATA_HOME=$out/home XDG_CONFIG_HOME=$out/config \
    XDG_CONFIG_DIRS=$out/config HOME=$out/home PATH=$bin:$out/bin:$PATH
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION
update-mime-database "$out/data/mime"
update-desktop-database "$out/data/applications"

for type in text/csv text/tab-separated-values; do
    [ "$(xdg-mime query default "$type")" = sheet.desktop ] ||
        fail "xdg-mime gives $type to $(xdg-mime query default "$type")"
    said=$(gio mime "$type")
    grep -qx "Default application for “$type”: sheet.desktop" <<<"$said" ||
        fail "gio gives $type to: $said"
done
[ "$(xdg-mime query default text/x-jacobi-system)" = "$id.desktop" ] ||
    fail "xdg-mime does not give the program its own files"
said=$(gio mime text/x-jacobi-system)
grep -qx "Default application for “text/x-jacobi-system”: $id.desktop" <<<"$said" ||
    fail "gio does not give the program its own files: $said"
printf 'Точность=1\n4\t5\n' | tee "$out/a.jacobi.tsv" >"$out/a.tsv"
for file in a.jacobi.tsv:text/x-jacobi-system a.tsv:text/tab-separated-values; do
    type=$(gio info -a standard::content-type "$out/${file%%:*}" |
        sed -n 's/^ *standard::content-type: //p')
    [ "$type" = "${file#*:}" ] || fail "${file%%:*} is $type"
done
exit 0
