#!/usr/bin/env bash
# Runs one end-to-end scenario in a fresh X server and a fresh D-Bus session with the
# accessibility bus up, so that nothing of the developer's desktop leaks in or is left behind.
#   session.sh <executable> <scenario>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export JACOBI_EXE=$1
export PYTHONDONTWRITEBYTECODE=1 PYTHONWARNINGS=ignore::DeprecationWarning
export PYTHONPATH=$here
exec timeout --kill-after=5 150 dbus-run-session -- \
    "$here/../support/with-xvfb.sh" /usr/bin/python3 -m unittest -v "scenarios.$2"
