#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The real display on a high-density desktop (GDK_SCALE=2 on a screen of
# its own): the window doubles, still with its lower-left corner at
# (20, 10) frame pixels from the screen's, every frame pixel a sharp 2 x 2
# square, and clicks map back to frame pixels.
#
#   dense_screen_test.sh WINDOW_PROBE WORK_DIR
set -euo pipefail
probe="$1"
work="$2"
source "$(dirname "$0")/x_session.sh"
GDK_SCALE=2 run_in_xvfb 1400x1000x24 "$0" "$@"
mkdir -p "$work"
source "$(dirname "$0")/probe_lib.sh"

start_probe "$work/dense.out" --idle
[ "$(geometry_field Width)" -eq 1186 ] && [ "$(geometry_field Height)" -eq 912 ] ||
  fail "window content is $(geometry_field Width) x $(geometry_field Height), not 1186 x 912"
[ "$wx" -eq 40 ] && [ "$wy" -eq $(($(screen_height) - 20 - 912)) ] ||
  fail "window at ($wx, $wy), not lower-left at (40, 20)"

shot="$work/dense_screen.png"
# Both window pixels of each side of frame pixel (x, y), y up.
square() {
  local x=$((wx + 2 * $2)) y=$((wy + 2 * (455 - $3)))
  echo "$(screen_pixel "$1" $x $y)$(screen_pixel "$1" $((x + 1)) $((y + 1)))"
}
painted() { screenshot "$shot" && [ "$(square "$shot" 90 90)" = FF0000FF0000 ]; }
eventually painted || fail "the red box never appeared doubled"
[ "$(square "$shot" 40 90)" = 0000FF0000FF ] || fail "the box outline is not a sharp double pixel"
[ "$(square "$shot" 39 90)" = CCCCCCCCCCCC ] || fail "the outline bleeds into the background"

click $((2 * 100 + 1)) $((2 * (455 - 300)))
eventually has_line "^button1down x=100 y=300$" || fail "a click at frame (100, 300) did not map back"
kill -TERM "$pid"
expect_clean_end
echo "dense screen: all checks passed; screenshot in $shot"
