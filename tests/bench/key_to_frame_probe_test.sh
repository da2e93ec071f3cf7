#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The outside latency probe against the real game, briefly: on a known
# board where every Left and Right moves the hero, each press is answered by
# damage on the board within a sane time; watching only the menu bar, which
# no press redraws, nothing passes for an answer, the running clock's
# damage included.
#
#   key_to_frame_probe_test.sh PMSKREEL PROBE CALENDAR_SHIM WORK_DIR
# Without a DISPLAY it runs itself under Xvfb.
set -euo pipefail
game="$1"
probe="$2"
shim="$3"
work="$4"
source "$(dirname "$0")/../xvfb/x_session.sh"
run_in_x "$0" "$@"
rm -rf "$work"
mkdir -p "$work"
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; true' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Calendar second 2000: Beginner level 1 with the hero free to step left
# and back, and no creature near enough to catch it within seconds.
(cd "$work" && exec env LD_PRELOAD="$shim" SKREEL_CALENDAR=2000 \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" "$game" >"$work/stderr" 2>&1) &
pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^pmSkreel$' | head -n 1) ||
  fail "no visible window titled pmSkreel"
sleep 0.3

board=0,20,593,416
"$probe" --watch "$board" "$window" 10 >"$work/board.out" || fail "the probe failed on the board"
[ "$(grep -c '^send ' "$work/board.out")" -eq 10 ] || fail "not every press was reported"
[ "$(grep -c '^answer ' "$work/board.out")" -eq 10 ] ||
  fail "presses that move the hero went unanswered: $(tail -n 1 "$work/board.out")"
awk '$1 == "answer" && !($2 >= 0 && $2 < 200 && $3 > 0 && $3 < 200000) { bad = 1 }
     END { exit bad }' "$work/board.out" || fail "latencies out of all reason: $(grep answer "$work/board.out")"
grep -Eq '^key to damage: 10 presses, 10 answered, median [0-9.]+ ms' "$work/board.out" ||
  fail "no summary: $(tail -n 1 "$work/board.out")"

menu_bar=0,0,593,19
"$probe" --watch "$menu_bar" "$window" 2 >"$work/menu.out" || fail "the probe failed on the menu bar"
[ "$(grep -c '^unanswered$' "$work/menu.out")" -eq 2 ] ||
  fail "damage outside the watched area passed for an answer: $(grep -v '^send' "$work/menu.out")"

kill -TERM "$pid"
wait "$pid" || true
pid=""
echo "key to frame probe: all checks passed"
