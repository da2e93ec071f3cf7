#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# A window manager that holds the game's map request (stopped, hung) keeps
# the game waiting for its window to be shown. It must still end, in order
# and soon, when the X server goes away or a signal asks it to, with the
# score file whole; it must never spin on the dead connection.
#
#   held_map_test.sh PMSKREEL X_WINDOW_TOOL WORK_DIR
set -euo pipefail
game="$1"
tool="$2"
work="$3"
source "$(dirname "$0")/../xvfb/x_session.sh"
need_programs Xvfb
rm -rf "$work"
mkdir -p "$work"
server="" holder="" pid=""
trap 'for p in $pid $holder $server; do kill -KILL "$p" 2>/dev/null; done; true' EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -z "${run:-}" ] || cat "$run/stderr" >&2 || true
  exit 1
}

map_held() { [ "$(wc -l <"$run/held")" -ge 2 ]; }

scores() {
  local line
  for line in $(seq 660); do
    if [ "$line" = 61 ]; then printf '90000 Bob\r\n'; else printf '0 \r\n'; fi
  done
}

for ending in server-gone SIGTERM; do
  run="$work/$ending"
  mkdir -p "$run"
  scores >"$run/pmSkreel.Scr"
  Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$run/display-number" 2>/dev/null &
  server=$!
  eventually test -s "$run/display-number" || fail "$ending: Xvfb did not start"
  export DISPLAY=":$(cat "$run/display-number")"
  "$tool" hold-maps >"$run/held" &
  holder=$!
  eventually grep -q holding "$run/held" || fail "$ending: the map requests are not held"
  (cd "$run" && exec "$game" >"$run/stdout" 2>"$run/stderr") &
  pid=$!
  # Its map request is held: the game is inside the wait for its window.
  eventually map_held || fail "$ending: the game asked for no map"
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "$ending: the game ended before its window was shown"
  case $ending in
    server-gone) kill -TERM "$server" ;;
    SIGTERM) kill -TERM "$pid" ;;
  esac
  # Two seconds: far beyond the tenth of a second the guard takes.
  timeout 2 tail --pid="$pid" -f /dev/null || fail "$ending: the game is still running: $(ps -o stat,pcpu -p "$pid" | tail -n 1)"
  status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "$ending: the game ended with status $status"
  scores | cmp -s - "$run/pmSkreel.Scr" || fail "$ending: the score file changed"
  if [ "$ending" = server-gone ]; then
    grep -q 'the connection to the display is lost' "$run/stderr" || fail "the loss was not reported"
  fi
  kill "$holder" "$server" 2>/dev/null || true
  wait "$holder" "$server" 2>/dev/null || true
  holder="" server=""
done
echo "held map: all checks passed"
