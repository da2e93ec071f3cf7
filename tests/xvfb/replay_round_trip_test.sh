#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# A game played in the real window is recorded without being asked, checks
# out headless with the very time the score file keeps, and watched again
# in the window ends on the picture the game ended on, the score file left
# as it was.
#
# The calendar is fixed through a shim, so the boards are known: on the
# Beginner board of second 231171 the first step up wins level 1 (a best
# time, named), and on level 2 a creature reaches the hero a step after he
# moves right (a top-20 entry, named).
#
#   replay_round_trip_test.sh PMSKREEL SKREEL_SIM CALENDAR_SHIM X_WINDOW_TOOL WORK_DIR
# Without a DISPLAY it runs itself under Xvfb.
set -euo pipefail
game="$1"
sim="$2"
shim="$3"
tool="$4"
work="$5"
source "$(dirname "$0")/x_session.sh"
run_in_x "$0" "$@"
rm -rf "$work"
mkdir -p "$work"
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; true' EXIT

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.err; do [ -s "$log" ] && { echo "--- $log" >&2; cat "$log" >&2; }; done
  exit 1
}

# Starts the program in the work folder and finds its window by its title.
start() {  # log name, title pattern, arguments...
  local log="$work/$1.err" title="$2"
  shift 2
  (cd "$work" && exec env LD_PRELOAD="$shim" SKREEL_CALENDAR=231171 \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" "$game" "$@" 2>"$log") &
  pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name "$title" | head -n 1) ||
    fail "no visible window titled $title"
  xdotool windowfocus --sync "$window"
}

typed() {
  xdotool type --delay 60 "$1"
  sleep 0.3
}

# The score file before the game: one old top-20 entry, no best times.
for line in $(seq 660); do
  if [ "$line" = 1 ]; then printf '5 Old Timer\r\n'; else printf '0 \r\n'; fi
done >"$work/pmSkreel.Scr"

# ---- The game: level 1 won and named, caught on level 2 and named ----------
start game '^pmSkreel$'
keys Up
sleep 0.5
typed Bob
keys Return
sleep 3.5  # the congratulation's pause before level 2
keys Right
sleep 2.5  # a creature's step
typed Ann
keys Return
sleep 0.5
keys Return  # the High Scores
sleep 0.5
import -window "$window" "$work/game.png"
"$tool" close "$window"
ends "the game"

best=$(sed -n 61p "$work/pmSkreel.Scr" | tr -d '\r')
[[ "$best" =~ ^([0-9]+)\ Bob$ ]] || fail "no best time of Bob on line 61: \"$best\""
best_ms="${BASH_REMATCH[1]}"
grep -q $'^1 Ann\r$' "$work/pmSkreel.Scr" || fail "no top-20 entry of Ann"

shopt -s nullglob
recorded=("$work"/replays/*level-2*.pmreplay)
[ "${#recorded[@]}" -eq 1 ] || fail "not one replay of the game reaching level 2: $(ls "$work/replays" 2>&1)"
replay="${recorded[0]}"

# ---- Checked headless: a match, with the score file's best time ------------
status=0
"$sim" --verify "$replay" >"$work/verify.out" 2>"$work/verify.err" || status=$?
[ "$status" -eq 0 ] || fail "skreel-sim --verify gave $status: $(cat "$work/verify.out")"
grep -qx "won beginner 1 $best_ms" "$work/verify.out" ||
  fail "the check's time is not the best time $best_ms: $(cat "$work/verify.out")"
grep -qx "top20 beginner 1" "$work/verify.out" || fail "the check found no top-20 entry"
"$sim" --replay "$replay" --shot "$work/headless.png" 2>"$work/headless.err" ||
  fail "skreel-sim --replay failed"

# ---- Watched again at 4x: the same last picture, the scores untouched ------
cp "$work/pmSkreel.Scr" "$work/scores-before"
ls "$work/replays" >"$work/replays-before"
start replay '^pmSkreel - replay' --replay "$replay"
titled() { [ "$(xdotool getwindowname "$window")" = "pmSkreel - replay $1" ]; }
keys space
titled "1x paused" || fail "Space did not pause: \"$(xdotool getwindowname "$window")\""
keys Right period
titled "1x paused" || fail "a step ended the pause"
keys space 4
titled 4x || fail "not resumed at 4x: \"$(xdotool getwindowname "$window")\""
ended() { titled ended; }
for _ in $(seq 100); do ended && break; sleep 0.2; done
ended || fail "the replay did not end: its title is \"$(xdotool getwindowname "$window")\""
import -window "$window" "$work/replay.png"
keys q
ends "the replay"

# A signal ends a paused replay as it ends the game.
start replay-signalled '^pmSkreel - replay' --replay "$replay"
keys space
titled "1x paused" || fail "Space did not pause the second replay"
kill -TERM "$pid"
ends "the replay paused and signalled"

same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
same "$work/game.png" "$work/replay.png" || fail "the replay's last picture is not the game's"
same "$work/headless.png" "$work/replay.png" || fail "the headless replay's picture is not the window's"
cmp -s "$work/pmSkreel.Scr" "$work/scores-before" || fail "the replay changed the score file"
ls "$work/replays" | cmp -s - "$work/replays-before" || fail "the replay was recorded"
echo "replay round trip: all checks passed"
