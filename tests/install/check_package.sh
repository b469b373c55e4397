#!/usr/bin/env bash
# Makes the Debian package from the build and checks that it carries the program, its menu
# entry, and dependencies found by dpkg-shlibdeps.
# usage: check_package.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() {
    echo "check_package: $*" >&2
    exit 1
}

log=$(cpack --config "$build/CPackConfig.cmake" -B "$out" 2>&1) || fail "cpack failed: $log"
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb"
deb=${debs[0]}

depends=$(dpkg-deb --field "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for lib in libqt6widgets6 libstdc++6 libc6; do
    grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/Jacobi ./usr/share/applications/ ./usr/share/metainfo/; do
    grep -qF " $path" <<<"$contents" || fail "package lacks $path"
done
