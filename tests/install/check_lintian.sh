#!/usr/bin/env bash
# Makes the Debian package from the build and has lintian check it. Any error, warning or note
# fails: the notes it gave once were an unstripped binary and symbols bound late.
# usage: check_lintian.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

deb=$("$(dirname "$0")/make_package.sh" "$build" "$out")
# Root is what the test machines run as; lintian's remark about it is no finding.
lintian --display-info --tag-display-limit 0 --fail-on error,warning,info "$deb" 2> >(
    grep -v '^running with root privileges is not recommended!$' >&2)
