#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Measures how often the real game wakes up, and how much CPU it takes,
# while nothing on its screen moves (not a test: the figures depend on the
# machine). Two moments of a lost game: the hero just caught, and the High
# Scores dialog open over the finished game.
#
#   bench/idle_wakeups.sh PMSKREEL CALENDAR_SHIM [SECONDS]
#   e.g. bench/idle_wakeups.sh build/pmskreel build/tests/reliability/libskreel_calendar.so
#
# The calendar shim fixes the first board: Beginner of second 1013, whose
# creatures catch a hero who stands still within a few seconds. A wake-up
# is a context switch of any of the program's threads (voluntary and not,
# /proc/PID/task/*/status); CPU is user and system time (/proc/PID/stat)
# over SECONDS (default 20). Without a DISPLAY it runs itself under Xvfb.
set -euo pipefail
game="$(realpath "$1")"
shim="$(realpath "$2")"
seconds="${3:-20}"
if [ -z "${DISPLAY:-}" ]; then
  exec bash "$(dirname "$0")/../tests/xvfb/with_xvfb.sh" 1024x768x24 bash "$0" "$@"
fi
hz=$(getconf CLK_TCK)
run=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$run"' EXIT

# shellcheck source=bench/process_counters.sh
. "$(dirname "$0")/process_counters.sh"
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Waits until no picture was presented for two seconds (at most 30 s).
screen_still() {
  local i size
  for i in $(seq 30); do
    size=$(stat -c %s "$run/frames.log")
    sleep 2
    [ "$(stat -c %s "$run/frames.log")" != "$size" ] || return 0
  done
  echo "the screen never stood still" >&2
  return 1
}

measure() {  # label
  local s0 c0 n0 s1 c1 n1
  s0=$(switches "$pid")
  c0=$(cpu_ticks "$pid")
  n0=$(cpu_ns "$pid")
  sleep "$seconds"
  s1=$(switches "$pid")
  c1=$(cpu_ticks "$pid")
  n1=$(cpu_ns "$pid")
  awk -v l="$1" -v s=$((s1 - s0)) -v c=$((c1 - c0)) -v n=$((n1 - n0)) -v hz="$hz" -v t="$seconds" \
    'BEGIN { printf "%-12s %6.2f wake-ups/s   CPU %6.3f %% of a core (utime+stime %d ticks), %7.4f %% (schedstat)\n",
             l, s / t, 100 * c / hz / t, c, 100 * n / 1e9 / t }'
}

(cd "$run" && exec env LD_PRELOAD="$shim" SKREEL_CALENDAR=1013 \
  PMSKREEL_FRAME_LOG="$run/frames.log" "$game" >/dev/null 2>"$run/stderr") &
pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^pmSkreel$' | head -n 1)
xdotool windowfocus --sync "$window"
xdotool key Up
screen_still
measure caught
xdotool key --delay 60 alt+g h
sleep 1
screen_still
measure high-scores
kill -TERM "$pid"
wait "$pid" || true
pid=""
