#!/usr/bin/env bash
# Makes the Debian package from the build into a folder and prints the package's path.
# usage: make_package.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1
out=$2

log=$(cpack --config "$build/CPackConfig.cmake" -B "$out" 2>&1) || {
    echo "cpack failed: $log" >&2
    exit 1
}
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || {
    echo "expected one .deb in $out" >&2
    exit 1
}
echo "${debs[0]}"
