#!/usr/bin/env bash
# Runs a command against a virtual X server of its own, which ends with the command.
# The server picks a free display itself and reports it once it accepts clients, so runs side
# by side or one right after another never race for a display number. No reset when the last
# client leaves, so that a scenario can start the program a second time. XVFB_SCREEN gives
# another screen size (default 1280x1024x24). What the program keeps between runs (the system at
# closing, the recent files) goes to a folder of the server's, never to the user's.
#   with-xvfb.sh <command> [arguments...]
set -uo pipefail
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
# The descriptor is a plain file: wait until the server has written its number.
for _ in $(seq 200); do
    [ -s "$dir/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
done
number=$(head -n 1 "$dir/display")
if [ -z "$number" ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
fi
export DISPLAY=":$number"
export XDG_STATE_HOME="$dir/state" XDG_CONFIG_HOME="$dir/config"
"$@"
