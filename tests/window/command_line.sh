#!/usr/bin/env bash
# Jacobi's command line: --help and --version print and end the program, without a display too;
# an unknown option is refused with a message naming it, and the window never opens for either.
# usage: command_line.sh JACOBI
set -uo pipefail
jacobi=$1
export QT_QPA_PLATFORM=offscreen
out=$(mktemp)
trap 'rm -f "$out"' EXIT

fail() {
    echo "command_line: $*" >&2
    exit 1
}

timeout 20 env LC_ALL=ru_RU.UTF-8 "$jacobi" --help >"$out" 2>&1 || fail "--help failed: $(cat "$out")"
grep -q -- "--version" "$out" && grep -q "FILE" "$out" && grep -q "простой итерации" "$out" ||
    fail "--help says: $(cat "$out")"
timeout 20 env LC_ALL=ru_RU.UTF-8 "$jacobi" --version >"$out" 2>&1 || fail "--version failed: $(cat "$out")"
grep -qx "Jacobi 1\.[0-9.]*" "$out" || fail "--version says: $(cat "$out")"
for option in --help --version; do
    timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$jacobi" "$option" >"$out" 2>&1 ||
        fail "$option without a display failed: $(cat "$out")"
done
timeout 20 env LC_ALL=ru_RU.UTF-8 "$jacobi" --frobnicate >"$out" 2>&1 && fail "an unknown option was taken"
[ $? -ne 124 ] || fail "an unknown option opened the window"
grep -q "frobnicate" "$out" || fail "the refusal does not name the option: $(cat "$out")"
exit 0
