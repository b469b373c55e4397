#!/usr/bin/env bash
# Checks that the Debian package the build made carries the program, its menu entry,
# jacobi-solve, their manual pages, the convergence window's module, which loads, and
# dependencies found by dpkg-shlibdeps and Qt's translations; qt6-wayland is recommended; its
# desktop files leave plain .csv and .tsv files to a spreadsheet (check_mime.sh).
# usage: check_package.sh PACKAGE_DIR MODULE_CHECK
set -euo pipefail
package_dir=$1
module_check=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() {
    echo "check_package: $*" >&2
    exit 1
}

deb=$("$(dirname "$0")/package_in.sh" "$package_dir") || fail "no package"

depends=$(dpkg-deb --field "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for lib in libqt6widgets6 libqt6charts6 libqt6printsupport6 libxcb1 libstdc++6 libc6 \
    qt6-translations-l10n; do
    grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb --field "$deb" Recommends)" = qt6-wayland ] || fail "qt6-wayland is not recommended"
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/Jacobi ./usr/bin/jacobi-solve ./usr/share/applications/ \
    ./usr/share/metainfo/ ./usr/share/man/man1/Jacobi.1.gz ./usr/share/man/ru/man1/Jacobi.1.gz \
    ./usr/share/man/man1/jacobi-solve.1.gz ./usr/share/man/ru/man1/jacobi-solve.1.gz; do
    grep -qF " $path" <<<"$contents" || fail "package lacks $path"
done

dpkg-deb --extract "$deb" "$out/root"
mapfile -t modules < <(find "$out/root/usr" -path "*/lib/*jacobi/jacobi-convergence.so")
[ ${#modules[@]} -eq 1 ] && [ -f "${modules[0]}" ] || fail "package lacks the convergence module"
report=$("$module_check" "$(dirname "${modules[0]}")" 2>&1) || fail "the module does not load: $report"

# The package leaves plain .csv and .tsv files to a spreadsheet and takes its own.
"$(dirname "$0")/check_mime.sh" "$out/root/usr/share" "$out/root/usr/bin" || fail "see above"
