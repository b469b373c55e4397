#!/usr/bin/env bash
# Has lintian check the Debian package the build made. Any error, warning or note fails: the
# notes it gave once were an unstripped binary and symbols bound late.
# usage: check_lintian.sh PACKAGE_DIR
set -euo pipefail
deb=$("$(dirname "$0")/package_in.sh" "$1")
# Root is what the test machines run as; lintian's remark about it is no finding.
lintian --display-info --tag-display-limit 0 --fail-on error,warning,info "$deb" 2> >(
    grep -v '^running with root privileges is not recommended!$' >&2)
