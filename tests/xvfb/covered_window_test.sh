#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# A window that another window covers entirely gets no pictures: while a
# window over the whole screen hides the ticking probe, nothing is
# presented; uncovered, its first picture is the whole window, and the
# screen shows the whole picture with the tick counter moved on.
#
#   covered_window_test.sh WINDOW_PROBE X_WINDOW_TOOL WORK_DIR
# Without a DISPLAY it runs itself under Xvfb (no window manager, so none
# that composites and never reports a window as covered).
set -euo pipefail
probe="$1"
tool="$2"
work="$3"
source "$(dirname "$0")/x_session.sh"
run_in_x "$0" "$@"
mkdir -p "$work"
source "$(dirname "$0")/probe_lib.sh"

start_logged_probe "$work/covered.out"

# The tick counter's field, in screen pixels: 160 x 20 from client (40, 360)
# of the 456-pixel-high frame.
counter() { convert "$1" -crop "160x20+$((wx + 40))+$((wy + 455 - 379))" +repage "$2"; }
screenshot "$work/before.png"
counter "$work/before.png" "$work/counter-before.png"

cover_out="$work/cover.out"
"$tool" cover >"$cover_out" &
cover=$!
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$cover" ] && kill "$cover" 2>/dev/null; true' EXIT
eventually grep -q cover "$cover_out" || fail "the covering window was not mapped"
expect_nothing_presented covered
kill "$cover"
wait "$cover" || true
cover=""
expect_whole_picture_next uncovered

sleep 0.3
after="$work/uncovered.png"
screenshot "$after"
# The picture the probe draws (window_probe.cpp), corners included, x and y
# from the client's lower-left corner.
while read -r x y expected what; do
  got=$(screen_pixel "$after" "$((wx + x))" "$((wy + 455 - y))")
  [ "$got" = "$expected" ] || fail "$what at ($x, $y) is #$got after uncovering, not #$expected"
done <<'PIXELS'
90 90 FF0000 inside-of-the-box
40 90 0000FF box-outline
200 40 008000 bar
0 0 CCCCCC bottom-left-corner
592 455 CCCCCC top-right-corner
PIXELS
counter "$after" "$work/counter-after.png"
[ "$(compare -metric AE "$work/counter-before.png" "$work/counter-after.png" null: 2>&1 || true)" != 0 ] ||
  fail "the tick counter shows what it showed before the window was covered"

kill -TERM "$pid"
expect_clean_end
