#!/usr/bin/env bash
# Start-up of two programs side by side: the time from the launch until the window is mapped, and
# the resident memory once it is shown, in a fresh X server, the two started by turns, each going
# first in every other round, so that the machine's noise falls on both alike. Prints each run,
# then the medians and their ratios (candidate / baseline). The baseline is either an earlier
# build of the program or the plain window of the same controls (bench/PlainWindow.cpp).
#   startup_time.sh <baseline executable> <candidate executable> [rounds, default 15]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY_READY:-}" ]; then
    DISPLAY_READY=1 exec "$here/../tests/support/with-xvfb.sh" "$0" "$@"
fi
baseline=$1 candidate=$2 rounds=${3:-15}
# How long the window is given to draw itself before its memory is read.
settle=0.5

# "milliseconds kilobytes": from the launch until a visible window of the process exists, and
# the resident set once it has drawn.
start_up() {
    local start pid ms
    start=$(date +%s%N)
    env LC_ALL=ru_RU.UTF-8 QT_QPA_PLATFORM=xcb "$1" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do :; done
    ms=$((($(date +%s%N) - start) / 1000000))
    sleep "$settle"
    echo "$ms $(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", b / a}'; }

start_up "$baseline" >/dev/null  # the first start fills the disk cache for both
start_up "$candidate" >/dev/null
at=() am=() bt=() bm=()
for round in $(seq "$rounds"); do
    if ((round % 2)); then
        read -r t m < <(start_up "$baseline") && at+=("$t") am+=("$m")
        read -r t m < <(start_up "$candidate") && bt+=("$t") bm+=("$m")
    else
        read -r t m < <(start_up "$candidate") && bt+=("$t") bm+=("$m")
        read -r t m < <(start_up "$baseline") && at+=("$t") am+=("$m")
    fi
    echo "round $round: baseline ${at[-1]} ms ${am[-1]} kB, candidate ${bt[-1]} ms ${bm[-1]} kB"
done
mat=$(printf '%s\n' "${at[@]}" | median) mbt=$(printf '%s\n' "${bt[@]}" | median)
mam=$(printf '%s\n' "${am[@]}" | median) mbm=$(printf '%s\n' "${bm[@]}" | median)
echo "median time:   baseline $mat ms, candidate $mbt ms, ratio $(ratio "$mat" "$mbt")"
echo "median memory: baseline $mam kB, candidate $mbm kB, ratio $(ratio "$mam" "$mbm")"
