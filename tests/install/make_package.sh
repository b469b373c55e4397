#!/usr/bin/env bash
# Makes the Debian package from the build into a folder, in place of one made before, and prints
# the package's path. The package checks share it: it is made once for all of them.
# usage: make_package.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1
out=$2

rm -f "$out"/*.deb
log=$(cpack --config "$build/CPackConfig.cmake" -B "$out" 2>&1) || {
    echo "cpack failed: $log" >&2
    exit 1
}
"$(dirname "$0")/package_in.sh" "$out"
