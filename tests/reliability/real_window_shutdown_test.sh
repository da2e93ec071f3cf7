#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The real game in an X session, ended every way a player or the system can
# end it (the window's close button, every signal that ends a program, the
# menu's Exit, the X server going away) in play and with a dialog open: the
# records of the run are in the score file afterwards, a name being typed
# included. Killed outright, it loses only that run's records.
#
# The calendar is fixed through a shim, so the first board is known: the
# Beginner board of second 231171, whose creatures start trapped, so that
# the first step up wins level 1 and its best time asks for a name.
#
#   real_window_shutdown_test.sh PMSKREEL CALENDAR_SHIM X_WINDOW_TOOL WORK_DIR SKREEL_SIM
# Without a DISPLAY it runs itself under Xvfb.
set -euo pipefail
game="$1"
shim="$2"
tool="$3"
work="$4"
sim="$5"
source "$(dirname "$0")/../xvfb/x_session.sh"
run_in_x "$0" "$@"
rm -rf "$work"
mkdir -p "$work"
pid=""
second=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; [ -n "$second" ] && kill -KILL "$second" 2>/dev/null; true' EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -z "${run:-}" ] || cat "$run/stderr" >&2 || true
  exit 1
}

# Waits up to fifteen seconds for the game to end.
game_ends() { timeout 15 tail --pid="$pid" -f /dev/null; }

# The score file before every run: an old top-20 entry and an old best time
# of level 1 that any quick win beats.
old_scores() {
  local line
  for line in $(seq 660); do
    case $line in
      1) printf '5 Old Timer\r\n' ;;
      61) printf '90000 Bob\r\n' ;;
      *) printf '0 \r\n' ;;
    esac
  done
}

start_game() {  # a name for the run
  run="$work/$1"
  mkdir -p "$run"
  old_scores >"$run/pmSkreel.Scr"
  (cd "$run" && exec env LD_PRELOAD="$shim" SKREEL_CALENDAR=231171 \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" "$game" >"$run/stdout" 2>"$run/stderr") &
  pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^pmSkreel$' | head -n 1) ||
    fail "$1: no visible window titled pmSkreel"
  xdotool windowfocus --sync "$window"
}

keys() {
  xdotool key --delay 60 "$@"
  sleep 0.5
}

# Level 1 won, its dialog open, the name typed but not entered.
win_and_type() {  # name
  keys Up
  sleep 1
  xdotool type --delay 60 "$1"
  sleep 0.5
}

# Level 1 won under the name, the three seconds of congratulation over, and
# the first step taken on level 2.
win_and_play() {  # name
  win_and_type "$1"
  keys Return
  sleep 4
  keys Left
}

close_by() {  # how
  case "$1" in
    close-button) "$tool" close "$window" ;;
    SIG*) kill -"${1#SIG}" "$pid" ;;
    menu-exit) keys alt+g e ;;
  esac
}

# Ends with status 0 and the given best time's name on line 61, faster
# than the old one; the old top-20 entry kept.
expect_saved() {  # what, name
  local status=0 record
  game_ends || fail "$1: the game did not end"
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "$1: the game ended with status $status"
  [ "$(sed -n 1p "$run/pmSkreel.Scr")" = $'5 Old Timer\r' ] || fail "$1: the old top-20 entry is gone"
  record=$(sed -n 61p "$run/pmSkreel.Scr")
  [[ "$record" =~ ^([0-9]+)\ $2$'\r'$ ]] && [ "${BASH_REMATCH[1]}" -lt 90000 ] ||
    fail "$1: line 61 is \"$record\", not a new best time of $2"
  [ "$(wc -l <"$run/pmSkreel.Scr")" -eq 660 ] || fail "$1: the score file is not whole"
}

for closer in close-button SIGHUP SIGINT SIGTERM SIGQUIT SIGUSR1 SIGALRM menu-exit; do
  start_game "$closer-in-play"
  win_and_play Ann
  close_by "$closer"
  expect_saved "$closer in play" Ann

  # The menu bar cannot be reached while a modal dialog is open.
  [ "$closer" = menu-exit ] && continue

  start_game "$closer-in-name-entry"
  win_and_type Eve
  close_by "$closer"
  expect_saved "$closer during the name entry" Eve

  start_game "$closer-in-high-scores"
  win_and_play Ann
  keys alt+g h
  close_by "$closer"
  expect_saved "$closer with the High Scores open" Ann
done

# An X server of its own, which the run then loses, in play and during the
# name entry.
session_display="$DISPLAY"
for moment in in-play in-name-entry; do
  Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$work/display-number" 2>/dev/null &
  server=$!
  for _ in $(seq 50); do [ -s "$work/display-number" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display-number")"
  start_game "display-lost-$moment"
  if [ "$moment" = in-play ]; then win_and_play Ann; else win_and_type Ann; fi
  kill -TERM "$server"
  wait "$server" || true
  expect_saved "the display lost $moment" Ann
  grep -q 'the connection to the display is lost' "$run/stderr" || fail "the loss was not reported"
  rm -f "$work/display-number"
done
export DISPLAY="$session_display"

# Polls for up to ten seconds until line N of the run's score file matches.
line_becomes() {  # line, extended regular expression
  local i
  for i in $(seq 100); do
    [[ "$(sed -n "$1p" "$run/pmSkreel.Scr" 2>/dev/null)" =~ $2 ]] && return 0
    sleep 0.1
  done
  return 1
}

# The old scores with the given lines in place of theirs, as the game writes them.
scores_with() {  # line text, ...
  old_scores | awk -v changes="$*" 'BEGIN { n = split(changes, c, "|"); for (i = 1; i < n; i += 2) at[c[i]] = c[i + 1] }
    { if (FNR in at) printf "%s\r\n", at[FNR]; else print }'
}

# One replay in the run's folder, which skreel-sim finds true to its claims,
# the given one among them.
replay_verifies() {  # what, claim
  local replays=("$run"/replays/*.pmreplay) out
  [ "${#replays[@]}" -eq 1 ] && [ -f "${replays[0]}" ] || fail "$1: not one replay: ${replays[*]}"
  out=$("$sim" --verify "${replays[0]}") || fail "$1: the replay does not verify: $out"
  grep -qx "$2" <<<"$out" || fail "$1: the replay does not claim \"$2\": $out"
}

killed() {
  kill -KILL "$pid"
  game_ends || fail "the killed game did not end"
  wait "$pid" 2>/dev/null || true
  pid=""
}

# A best time: on disk as soon as its name is entered, with its replay.
start_game killed-after-best-time
win_and_type Ann
keys Return
line_becomes 61 '^([0-9]+) Ann'$'\r''$' || fail "the best time is not on disk while the game runs"
ms="${BASH_REMATCH[1]}"
killed
scores_with "61|$ms Ann" | cmp -s - "$run/pmSkreel.Scr" || fail "the killed run's file is not the old one with its best time"
replay_verifies "killed after a best time" "won beginner 1 $ms"

# A top-20 entry: the creatures of level 2 catch the waiting hero within
# about four seconds, then its name is asked; killed with the High Scores open.
start_game killed-after-top-20
win_and_play Ann
sleep 8
xdotool type --delay 60 Zed
keys Return
line_becomes 2 '^1 Zed'$'\r''$' || fail "the top-20 entry is not on disk while the game runs"
ms=$(sed -n 61p "$run/pmSkreel.Scr" | cut -d' ' -f1)
killed
scores_with "2|1 Zed|61|$ms Ann" | cmp -s - "$run/pmSkreel.Scr" || fail "the killed run's file is not the old one with its records"
replay_verifies "killed after a top-20 entry" "top20 beginner 1"

# Two games in one folder, each with a record; the first is killed, the
# second ends as usual: both records stay.
start_game two-games
first="$pid"
win_and_type Ann
keys Return
line_becomes 61 '^[0-9]+ Ann'$'\r''$' || fail "the first game's best time is not on disk"
pid=""
(cd "$run" && exec env LD_PRELOAD="$shim" SKREEL_CALENDAR=231171 \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" "$game" >"$run/stdout2" 2>"$run/stderr2") &
second=$!
window=$(timeout 10 xdotool search --all --sync --onlyvisible --pid "$second" --name '^pmSkreel$' | head -n 1) ||
  fail "the second game shows no window"
xdotool windowfocus --sync "$window"
# Slower than the first game's time, which stays the best; then caught.
sleep 1
win_and_type Bob
keys Return
sleep 4
keys Left
sleep 8
xdotool type --delay 60 Bob
keys Return
pid="$first"
killed
pid="$second"
second=""
line_becomes 2 '^1 Bob'$'\r''$' || fail "the second game's top-20 entry is not on disk"
close_by close-button
game_ends || fail "the second game did not end"
wait "$pid" || fail "the second game ended with status $?"
pid=""
[[ "$(sed -n 61p "$run/pmSkreel.Scr")" =~ ^[0-9]+\ Ann$'\r'$ ]] || fail "the killed game's best time is lost"
[ "$(sed -n 1p "$run/pmSkreel.Scr")" = $'5 Old Timer\r' ] || fail "the old top-20 entry is gone"
[ "$(sed -n 2p "$run/pmSkreel.Scr")" = $'1 Bob\r' ] || fail "the second game's top-20 entry is lost"
[ "$(wc -l <"$run/pmSkreel.Scr")" -eq 660 ] || fail "the score file is not whole"
echo "real window shutdown: all checks passed"
