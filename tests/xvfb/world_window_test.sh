#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# A game played in the real window enters the world records of the server
# its settings file names: the first board is the ticket's (the server's
# fixed board, on which the first step up wins level 1), the run is sent
# when the program ends, the terminal says where it ranked, and the
# server's tables hold it with the replay the game recorded. A settings
# file that cannot be read is said, and the game is played offline.
#
#   world_window_test.sh PMSKREEL PMSKREEL_RECORDS X_WINDOW_TOOL WORK_DIR
# Without a DISPLAY it runs itself under Xvfb.
set -euo pipefail
game="$1"
records="$2"
tool="$3"
work="$4"
source "$(dirname "$0")/x_session.sh"
run_in_x "$0" "$@"
rm -rf "$work"
mkdir -p "$work/config/pmskreel" "$work/play" "$work/offline"
pid=""
server=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; [ -n "$server" ] && kill "$server" 2>/dev/null; true' EXIT

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.err; do [ -s "$log" ] && { echo "--- $log" >&2; cat "$log" >&2; }; done
  exit 1
}

"$records" --listen 127.0.0.1:0 --database "sqlite:$work/records.db" --verifiers 1 \
  --fixed-board 231171 >"$work/server.out" 2>"$work/server.err" &
server=$!
listening() { grep -q 'listening on http://127.0.0.1:[0-9]*/' "$work/server.out"; }
patience=200 eventually listening || fail "the records server did not start"
port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/server.out")
url="http://127.0.0.1:$port/"

# The body of a GET to the server (HTTP/1.0: the server closes when done).
fetch() {  # path
  local answer
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  printf 'GET %s HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' "$1" >&3
  answer=$(cat <&3; echo .)
  exec 3<&-
  answer="${answer%.}"
  printf '%s' "${answer#*$'\r\n\r\n'}"
}

start() {  # folder
  (cd "$1" && exec env XDG_CONFIG_HOME="$work/config" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" "$game" 2>"$1.err") &
  pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^pmSkreel$' | head -n 1) ||
    fail "no visible window titled pmSkreel"
  xdotool windowfocus --sync "$window"
}

# ---- Entered: level 1 won and named, the program closed on level 2 --------
printf 'world = %s\nname = Window Player\n' "$url" >"$work/config/pmskreel/pmskreel.conf"
# The game waits 500 ms for its ticket, which a machine busy with other
# builds may not give the server: then the game was rightly offline, and
# is played again in a fresh folder.
for attempt in 1 2 3; do
  rm -rf "$work/play"
  mkdir -p "$work/play"
  start "$work/play"
  keys Up
  sleep 0.5
  xdotool type --delay 60 Bob
  keys Return
  sleep 3.5 # the congratulation's pause before level 2
  "$tool" close "$window"
  ends "the entered game"
  grep -qF "gave none within 500 ms" "$work/play.err" || break
  echo "attempt $attempt: no ticket in time, played again" >&2
done

best=$(sed -n 61p "$work/play/pmSkreel.Scr" | tr -d '\r')
[[ "$best" =~ ^([0-9]+)\ Bob$ ]] || fail "no best time of Bob on line 61: \"$best\""
ms="${BASH_REMATCH[1]}"
seconds=$(printf '%d.%03d s' $((ms / 1000)) $((ms % 1000)))
said="pmskreel: world records:"
grep -qxF "$said entering the games at $url as Window Player" "$work/play.err" ||
  fail "the game did not say where it enters its games"
grep -qxF "$said game 1 ranked #1 for beginner level 1 ($seconds); its replay: ${url}api/v1/runs/1/replay" \
  "$work/play.err" || fail "the terminal did not say where game 1 ranked"
fetch /api/v1/levels/beginner | grep -qF "\"level\":1,\"ms\":$ms,\"name\":\"Bob\"" ||
  fail "the server's level table has no Bob at $ms ms: $(fetch /api/v1/levels/beginner)"
shopt -s nullglob
recorded=("$work"/play/replays/*.pmreplay)
[ "${#recorded[@]}" -eq 1 ] || fail "not one replay: $(ls "$work/play/replays" 2>&1)"
grep -q '^# start calendar 231171 ' "${recorded[0]}" || fail "the first board is not the ticket's"
fetch /api/v1/runs/1/replay | cmp -s - "${recorded[0]}" ||
  fail "the server's replay is not the one the game recorded"

# ---- A settings file that cannot be read: said, the game played offline ---
printf 'world %s\n' "$url" >"$work/config/pmskreel/pmskreel.conf"
start "$work/offline"
keys Left
"$tool" close "$window"
ends "the offline game"
grep -qF "pmskreel: $work/config/pmskreel/pmskreel.conf: line 1: not a setting (key = value); its settings are not used" \
  "$work/offline.err" || fail "the unreadable settings file was not said"
! grep -qF "$said" "$work/offline.err" || fail "the offline game spoke to the server"
[ "$(fetch /api/v1/levels/beginner | grep -o '"name"' | wc -l)" -eq 1 ] ||
  fail "the offline game reached the server"
echo "world window: all checks passed"
