#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The program under a window manager (openbox), which frames the window with
# a title bar and edges: all of the frame, the status line's last row of
# pixels included, lies on the screen and off the panel, on a screen just
# big enough for it, behind a bottom panel, doubled (--scale 2) with the
# High Scores dialog open, and doubled where the X server's Xft.dpi asks;
# the Screen menu item doubles and halves it.
#
#   window_manager_test.sh PMSKREEL X_WINDOW_TOOL WORK_DIR
# Runs each screen under an Xvfb of its own.
set -euo pipefail
source "$(dirname "$0")/x_session.sh"
program="$1"
tool="$2"
work="$3"
if [ -z "${PMSKREEL_WM_SCREEN:-}" ]; then
  command -v openbox >/dev/null || { echo "FAIL: openbox is not installed (scripts/deps.sh)" >&2; exit 1; }
  run_screen() {  # name size, then the environment of the run
    local name="$1" size="$2"
    shift 2
    env PMSKREEL_WM_SCREEN="$name" "$@" bash "$(dirname "$0")/with_xvfb.sh" "${size}x24" bash "$0" "$program" "$tool" "$work"
  }
  # Openbox's frame is 20 pixels of title bar, 5 of handle and 1 of edge.
  run_screen snug 595x481
  run_screen panel 1280x1024 PANEL=30
  run_screen dense 1280x1024 PANEL=30 SCALE=2
  # A desktop that sets only its font density (no GDK_SCALE) doubles too.
  run_screen xft 1280x1024 XFT_DPI=192 EXPECT_SCALE=2
  echo "window manager: all screens passed; screenshots in $work/window_manager_*.png"
  exit 0
fi

case="$PMSKREEL_WM_SCREEN"
run="$work/wm-$case"
rm -rf "$run"
mkdir -p "$run"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; true' EXIT

fail() {
  echo "FAIL ($case): $*" >&2
  [ ! -f "$run/err" ] || { echo "--- standard error" >&2; cat "$run/err" >&2; }
  exit 1
}
root_height() { xwininfo -root | sed -n 's/^ *Height: *//p'; }
root_width() { xwininfo -root | sed -n 's/^ *Width: *//p'; }

openbox --sm-disable >"$run/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
patience=200 eventually wm_running || fail "openbox did not start"
usable_bottom=$(root_height)
if [ -n "${PANEL:-}" ]; then
  "$tool" panel "$PANEL" >"$run/panel.out" &
  pids+=($!)
  patience=200 eventually grep -q panel "$run/panel.out" ||
    fail "the panel was not mapped; openbox said: $(cat "$run/openbox.log")"
  usable_bottom=$((usable_bottom - PANEL))
  workarea_set() { xprop -root _NET_WORKAREA | grep -q ", $usable_bottom"; }
  eventually workarea_set || fail "openbox did not leave the panel's strip out of the work area"
fi

if [ -n "${XFT_DPI:-}" ]; then
  xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$XFT_DPI"
fi
(cd "$run" && exec "$program" ${SCALE:+--scale "$SCALE"}) 2>"$run/err" &
pids+=($!)
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^pmSkreel$' | head -n 1) ||
  fail "no visible window titled pmSkreel"
scale=${SCALE:-${EXPECT_SCALE:-1}}
width=$((593 * scale))
height=$((456 * scale))

# The frame's extents: left, right, top, bottom.
extents() { xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' '; }
framed() { [ -n "$(extents)" ]; }
eventually framed || fail "openbox never framed the window"
IFS=, read -r left right top bottom <<<"$(extents)"
where() {
  local g
  g=$(xwininfo -id "$window")
  wx=$(echo "$g" | sed -n 's/^ *Absolute upper-left X: *//p')
  wy=$(echo "$g" | sed -n 's/^ *Absolute upper-left Y: *//p')
  gw=$(echo "$g" | sed -n 's/^ *Width: *//p')
  gh=$(echo "$g" | sed -n 's/^ *Height: *//p')
}
in_view() {
  where
  [ "$((wy + gh + bottom))" -le "$usable_bottom" ] && [ "$((wy - top))" -ge 0 ] &&
    [ "$((wx - left))" -ge 0 ] && [ "$((wx + gw + right))" -le "$(root_width)" ]
}
eventually in_view ||
  fail "the framed window spans x $((wx - left))..$((wx + gw + right)), y $((wy - top))..$((wy + gh + bottom)) on a screen of $(root_width) x $(root_height) whose usable part ends at row $usable_bottom"
[ "$gw" -eq "$width" ] && [ "$gh" -eq "$height" ] || fail "the window is $gw x $gh, not $width x $height"
# Where there is room, the frame's lower-left corner is at (20, 10) of the
# screen, or as near it as the panel leaves.
if [ "$case" != snug ]; then
  asked=$(($(root_height) - 10 * scale))
  [ "$asked" -le "$usable_bottom" ] || asked=$usable_bottom
  [ "$((wx - left))" -eq $((20 * scale)) ] && [ "$((wy + gh + bottom))" -eq "$asked" ] ||
    fail "the frame's lower-left corner is at ($((wx - left)), $((wy + gh + bottom))), not ($((20 * scale)), $asked)"
fi

# The status line's last row: the frame line at the client's lower-left
# pixel, black on the screen.
shot="$work/window_manager_$case.png"
status_row_shown() {
  import -window root "$shot" &&
    [ "$(convert "$shot" -format "%[hex:p{$wx,$((wy + gh - 1))}]" info: | cut -c1-6)" = 000000 ]
}
eventually status_row_shown || fail "the status line's last row of pixels is not on the screen"

# Options -> Screen VGA/SVGA doubles the window, and halves it again, still
# all on the screen.
if [ "$case" = panel ]; then
  sized() { where && [ "$gw" -eq "$1" ] && [ "$gh" -eq "$2" ] && in_view; }
  for size in "1186 912" "593 456"; do
    xdotool windowfocus --sync "$window"
    xdotool key alt+o
    sleep 0.3
    xdotool key s
    # shellcheck disable=SC2086
    eventually sized $size || fail "Screen VGA/SVGA did not make the window $size in view (it is $gw x $gh at ($wx, $wy))"
    [ "$size" = "593 456" ] || import -window root "$work/window_manager_svga.png"
  done
fi

if [ "$case" = dense ]; then
  xdotool windowfocus --sync "$window"
  xdotool key alt+g
  sleep 0.3
  xdotool key h
  sleep 0.5
  import -window root "$work/window_manager_dense_scores.png"
fi
echo "window manager ($case): window at ($wx, $wy), $gw x $gh, frame extents $left $right $top $bottom"
