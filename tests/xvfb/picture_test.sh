#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# What the real window shows is, pixel for pixel, the headless display's
# picture of the same window: as first shown, after a resize that doubles
# it on a dark margin, and after another window covered part of it.
#
#   picture_test.sh WINDOW_PROBE X_WINDOW_TOOL WORK_DIR SCREEN
# SCREEN: Xvfb's screen, WIDTHxHEIGHTxDEPTH.
set -euo pipefail
probe="$1"
tool="$2"
work="$3"
source "$(dirname "$0")/x_session.sh"
run_in_xvfb "$4" "$0" "$@"
mkdir -p "$work"
source "$(dirname "$0")/probe_lib.sh"

# A 16-bit screen keeps only the high bits of each colour.
fuzz=0
[ "$(xwininfo -root | sed -n 's/^ *Depth: *//p')" -eq 24 ] || fuzz=4%
same() { [ "$(compare -fuzz "$fuzz" -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
shot="$work/window.png"
window_shows() {  # expected picture, its left and top in the window
  screenshot "$shot"
  convert "$shot" -crop "$(identify -format %wx%h "$1")+$((wx + $2))+$((wy + $3))" +repage "$work/seen.png"
  same "$1" "$work/seen.png"
}

"$probe" --headless "$work/headless.png" >/dev/null || fail "the headless picture failed"
start_probe "$work/probe.out" --idle
eventually window_shows "$work/headless.png" 0 0 || fail "the window does not show the headless picture"

# 1200 x 930 holds the 593 x 456 picture twice, 7 and 9 pixels from the edges.
xdotool windowmove --sync "$window" 0 0
xdotool windowsize --sync "$window" 1200 930
geometry=$(xwininfo -id "$window")
wx=$(geometry_field "Absolute upper-left X")
wy=$(geometry_field "Absolute upper-left Y")
convert "$work/headless.png" -sample 200% "$work/doubled.png"
eventually window_shows "$work/doubled.png" 7 9 || fail "the resized window does not show the picture doubled"
convert -size 1200x9 xc:'#202020' "$work/margin.png"
window_shows "$work/margin.png" 0 0 || fail "no dark margin above the doubled picture"
window_shows "$work/margin.png" 0 921 || fail "no dark margin below the doubled picture"

# A panel over the window's lower half, then gone: the server keeps no copy
# of what it covered, so the window must send the whole picture again.
"$tool" panel 500 >"$work/panel.out" &
panel=$!
eventually grep -q panel "$work/panel.out" || fail "the panel was not mapped"
kill "$panel"
wait "$panel" || true
eventually window_shows "$work/doubled.png" 7 9 || fail "the uncovered window was not drawn again"
kill -TERM "$pid"
expect_clean_end
echo "picture ($4): all checks passed; screenshot in $shot"
