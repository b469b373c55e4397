#!/usr/bin/env bash
# Prints the path of the one Debian package in a folder; fails when there is none or more.
# usage: package_in.sh FOLDER
set -euo pipefail
debs=("$1"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || {
    echo "expected one .deb in $1" >&2
    exit 1
}
echo "${debs[0]}"
