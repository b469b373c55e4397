#!/usr/bin/env bash
# Runs a command on the current X display, waits for its window, closes the window as a user
# would and expects the program to end by itself with status 0. Leaves no process behind.
# With --wm-class, the window must also carry that class, which a dock matches to the menu
# entry, and an icon for the title bar and the task switcher.
# usage: start_and_close.sh [--wm-class CLASS] COMMAND [ARG...]
set -uo pipefail
here=$(dirname "$0")
wm_class=
if [ "${1-}" = --wm-class ]; then
    wm_class=$2
    shift 2
fi

fail() {
    echo "start_and_close: $*" >&2
    exit 1
}

export QT_QPA_PLATFORM=xcb # a real window, whatever the test environment asks for
"$@" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT

window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
[ -n "$window" ] || fail "no window of '$*' appeared"

if [ -n "$wm_class" ]; then
    class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')
    [ "$class" = "$wm_class" ] || fail "window class is '$class', not '$wm_class'"
    # The icon follows the first paint. Read whole: grep -q would end the pipe while xprop still
    # writes the icon's pixels.
    for _ in $(seq 100); do
        icon=$(xprop -id "$window" _NET_WM_ICON)
        [[ $icon == "_NET_WM_ICON(CARDINAL) = "* ]] && break
        sleep 0.1
    done
    [[ $icon == "_NET_WM_ICON(CARDINAL) = "* ]] || fail "window $window has no icon: $icon"
fi

python3 "$here/close_window.py" "$window" || fail "could not ask window $window to close"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "'$*' still runs after its window was closed"

wait "$pid"
status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "'$*' ended with status $status"
