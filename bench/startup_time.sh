#!/usr/bin/env bash
# Start-up time of two builds of the program side by side: from the launch until its window is
# mapped, in a fresh X server, the two started by turns, each going first in every other round,
# so that the machine's noise falls on both alike. Prints each run, then the medians and their
# ratio.
#   startup_time.sh <baseline executable> <candidate executable> [rounds, default 15]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY_READY:-}" ]; then
    DISPLAY_READY=1 exec "$here/../tests/support/with-xvfb.sh" "$0" "$@"
fi
baseline=$1 candidate=$2 rounds=${3:-15}

# Milliseconds from the launch until a visible window of the process exists.
time_to_window() {
    local start pid
    start=$(date +%s%N)
    env LC_ALL=ru_RU.UTF-8 QT_QPA_PLATFORM=xcb "$1" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do :; done
    echo $((($(date +%s%N) - start) / 1000000))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

time_to_window "$baseline" >/dev/null  # the first start fills the disk cache for both
a=() b=()
for round in $(seq "$rounds"); do
    if ((round % 2)); then
        a+=("$(time_to_window "$baseline")")
        b+=("$(time_to_window "$candidate")")
    else
        b+=("$(time_to_window "$candidate")")
        a+=("$(time_to_window "$baseline")")
    fi
    echo "round $round: baseline ${a[-1]} ms, candidate ${b[-1]} ms"
done
ma=$(printf '%s\n' "${a[@]}" | median)
mb=$(printf '%s\n' "${b[@]}" | median)
echo "median: baseline $ma ms, candidate $mb ms, ratio $(awk -v a="$ma" -v b="$mb" 'BEGIN {printf "%.3f", b / a}')"
