#!/usr/bin/env bash
# Runs on a virtual X server: starts the program on the virtual display, checks its window, saves a
# screenshot, closes the window by the close button's accelerator and expects exit status 0.
# Usage: smoke.sh <program> <screenshot.xwd>
set -euo pipefail
program=$1
screenshot=$2

export QT_QPA_PLATFORM=xcb
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

window=
for _ in $(seq 100); do
    window=$(xdotool search --name '^Form1$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before showing its window"
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled Form1"

[ "$(xdotool getwindowname "$window")" = Form1 ] || fail "title is not exactly Form1"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 830 ] && [ "$HEIGHT" = 480 ] || fail "window is ${WIDTH}x$HEIGHT, not 830x480"
echo "window $window at $X,$Y, ${WIDTH}x$HEIGHT"

sleep 0.5  # let the first frame be painted
xwd -root -silent -out "$screenshot" || fail "no screenshot"
echo "screenshot: $screenshot"

xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+c
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the window did not close on Alt+C"
trap - EXIT
wait "$pid" || fail "exit status $?"
echo "closed, exit status 0"
