#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop sees there: the desktop
# entry and metainfo validate and agree on one id, the icon comes in every size, and the menu
# command starts the program on a system file, whose window carries the entry's window class and
# an icon, and which then closes cleanly; jacobi-solve is installed, links no Qt Widgets and
# solves a system file with no display; the convergence window's module stands in the private
# library folder and loads; the program itself links neither Qt Charts nor Qt Print Support,
# which come with the module when it is first needed.
# usage: check_install.sh BUILD_DIR MODULE_CHECK
set -euo pipefail
build=$1
module_check=$2
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "check_install: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

entries=("$prefix"/share/applications/*.desktop)
[ ${#entries[@]} -eq 1 ] && [ -f "${entries[0]}" ] || fail "expected one desktop entry"
entry=${entries[0]}
id=$(basename "$entry" .desktop)
report=$(desktop-file-validate "$entry" 2>&1) && [ -z "$report" ] ||
    fail "desktop entry does not validate: $report"

metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo named after $id"
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "metainfo does not validate: $report"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id differs from $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $id.desktop"

grep -qx "Icon=$id" "$entry" || fail "desktop entry's icon is not $id"
icons=$prefix/share/icons/hicolor
[ -f "$icons/scalable/apps/$id.svg" ] || fail "no scalable icon"
for size in 16 24 32 48 64 128 256; do
    png=$icons/${size}x$size/apps/$id.png
    file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "no $size×$size icon at $png"
done

program=$prefix/bin/Jacobi
linked=$(ldd "$program") || fail "ldd cannot read $program"
for library in Qt6Charts Qt6PrintSupport; do
    if grep -q "lib$library" <<<"$linked"; then fail "Jacobi links $library at start"; fi
done
grep -q libQt6Widgets <<<"$linked" || fail "ldd lists no Qt Widgets for Jacobi: $linked"

mapfile -t modules < <(find "$prefix" -path "*/lib/*jacobi/jacobi-convergence.so")
[ ${#modules[@]} -eq 1 ] && [ -f "${modules[0]}" ] || fail "no convergence module in the private library folder"
report=$("$module_check" "$(dirname "${modules[0]}")" 2>&1) || fail "the module does not load: $report"

grep -qx "MimeType=text/x-jacobi-system;" "$entry" ||
    fail "desktop entry does not declare the system file's type"
system=$prefix/system.tsv
printf 'Точность=0,001\n2\t3\t8\n0\t4\t8\n' >"$system"

# As a file manager runs the entry on one file.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
read -ra menu_command <<<"${exec_line/\%f/$system}"
[ "${menu_command[1]-}" = "$system" ] || fail "menu command takes no file: $exec_line"
PATH=$prefix/bin:$PATH
[ "$(command -v "${menu_command[0]}")" = "$prefix/bin/${menu_command[0]}" ] ||
    fail "menu command '${menu_command[0]}' is not the installed program"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || fail "desktop entry names no window class"
XDG_DATA_DIRS=$prefix/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share} \
    "$here/../support/with-xvfb.sh" "$here/start_and_close.sh" --wm-class "$wm_class" \
    "${menu_command[@]}"

solve=$prefix/bin/jacobi-solve
[ -x "$solve" ] || fail "jacobi-solve is not installed"
if readelf -d "$solve" | grep -q 'NEEDED.*Qt6Widgets'; then fail "jacobi-solve links Qt Widgets"; fi
solution=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=ru_RU.UTF-8 "$solve" "$system") ||
    fail "jacobi-solve failed on $system"
[ "$solution" = $'1,00000\n2,00000\nКоличество итераций=3' ] || fail "jacobi-solve printed: $solution"
