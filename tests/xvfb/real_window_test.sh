#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The real display in an X session: the probe's frame window is placed,
# sized, titled, given its icon and drawn as asked; it ticks; its keys and
# clicks arrive translated, also when the window is enlarged; and it ends
# cleanly through its close button and through SIGTERM.
#
#   real_window_test.sh WINDOW_PROBE X_WINDOW_TOOL WORK_DIR
# Without a DISPLAY it runs itself under Xvfb.
set -euo pipefail
probe="$1"
tool="$2"
work="$3"
source "$(dirname "$0")/x_session.sh"
run_in_x "$0" "$@"
mkdir -p "$work"
source "$(dirname "$0")/probe_lib.sh"

# ---- Placement: lower-left corner at (20, 10) of the screen, 593 x 456 ----
start_probe "$work/probe.out"
[ "$(geometry_field Width)" -eq 593 ] && [ "$(geometry_field Height)" -eq 456 ] ||
  fail "window content is $(geometry_field Width) x $(geometry_field Height), not 593 x 456"
if no_window_manager; then
  [ "$wx" -eq 20 ] && [ "$wy" -eq $(($(screen_height) - 10 - 456)) ] ||
    fail "window at ($wx, $wy), not lower-left at (20, 10)"
fi
xprop -id "$window" _NET_WM_NAME | grep -q '"pmSkreel"' || fail "title is not pmSkreel"
xprop -id "$window" WM_NORMAL_HINTS | grep -q 'minimum size: 593 by 456' ||
  fail "the window may shrink below its picture"
# The icon: 32 x 32, its top-left corner transparent, red left, blue right.
icon=$(xprop -notype -id "$window" -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/, /\n/g')
icon_pixel() { echo "$icon" | sed -n "$((3 + $2 * 32 + $1))p"; }
[ "$(echo "$icon" | sed -n 1,2p | tr '\n' ' ')" = "32 32 " ] || fail "no 32 x 32 window icon"
[ $(($(icon_pixel 0 0) >> 24)) -eq 0 ] || fail "the icon's transparent corner is opaque"
[ "$(icon_pixel 10 20)" -eq $((0xFFFF0000)) ] || fail "the icon's left half is not red"
[ "$(icon_pixel 20 20)" -eq $((0xFF0000FF)) ] || fail "the icon's right half is not blue"

# ---- The picture -------------------------------------------------------------
shot="$work/real_window.png"
# Frame pixel (x, y), y up from the frame's bottom row, in the screenshot.
pixel() { screen_pixel "$1" $((wx + $2)) $((wy + 455 - $3)); }
painted() { screenshot "$shot" && [ "$(pixel "$shot" 90 90)" = FF0000 ]; }
eventually painted || fail "the red box never appeared"

check_pixel() {  # x y expected-hex what
  local got
  got=$(pixel "$shot" "$1" "$2")
  [ "$got" = "$3" ] || fail "$4 at ($1, $2) is #$got, not #$3"
}
check_pixel 90 90 FF0000 "inside of the filled box"
check_pixel 40 90 0000FF "left outline of the box"
check_pixel 139 139 0000FF "outline at the far corner"
check_pixel 39 90 CCCCCC "background left of the box"
check_pixel 200 40 008000 "first pixel of the bar"
check_pixel 299 139 008000 "last pixel of the bar"
check_pixel 300 40 CCCCCC "pixel right of the bar"
check_pixel 0 0 CCCCCC "bottom-left pixel of the client"
check_pixel 592 455 CCCCCC "top-right pixel of the client"
[ "$(screen_pixel "$shot" $((wx - 1)) $((wy + 200)))" != CCCCCC ] || fail "the client spills left of the window"
# The text line: dark glyph pixels between x 40 and 200 above its baseline.
# (Grey first: ImageMagick 7 knows no intensity channel in fx.)
darkest=$(convert "$shot" -crop "160x12+$((wx + 40))+$((wy + 455 - 311))" -colorspace Gray -format '%[fx:minima]' info:)
awk "BEGIN { exit !($darkest < 0.3) }" || fail "no text drawn (darkest $darkest)"

# ---- The tick counter is redrawn ----------------------------------------------
counter() { convert "$1" -crop "160x20+$((wx + 40))+$((wy + 455 - 379))" +repage "$2"; }
counter "$shot" "$work/counter-1.png"
sleep 0.5
screenshot "$work/later.png"
counter "$work/later.png" "$work/counter-2.png"
changed=$(compare -metric AE "$work/counter-1.png" "$work/counter-2.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 0 ] || fail "the tick counter did not change in half a second"

# ---- Keys ------------------------------------------------------------------------
xdotool windowfocus --sync "$window"
press() {  # key, then a line of the output it must bring
  mark=$(wc -l <"$out")
  xdotool key "$1"
  eventually has_line "$2" || fail "$1 brought no line matching: $2"
}
press Up "^key flags=0x0006 vk=0x16 ch=0x0000 sc=103$"
eventually has_line "^key flags=0x0046 vk=0x16 ch=0x0000 sc=103$" || fail "no key-up message for Up"

"$tool" numlock off
press KP_Home "^key flags=0x0006 vk=0x14 ch=0x0000 sc=71$"
"$tool" numlock on
[ "$("$tool" numlock)" = on ] || fail "NumLock could not be switched on"
press KP_Home "^key flags=0x0006 vk=0x14 ch=0x0000 sc=71$"
press KP_7 "^key flags=0x0006 vk=0x14 ch=0x0000 sc=71$"
press Escape "^key flags=0x0006 vk=0x0f ch=0x0000 sc=1$"
press a "^key flags=0x...[13579bdf] vk=0x00 ch=0x0061 "
has_line "^key flags=0x0004 vk=0x00 ch=0x0000 sc=30$" || fail "the letter's own key message is missing"
mark=0
! has_line "ch=0x0037" || fail "the keypad 7 was typed as a digit with NumLock on"
"$tool" numlock off

# ---- The mouse, at the natural size and enlarged -----------------------------------
click 100 $((455 - 300))
eventually has_line "^button1down x=100 y=300$" || fail "a click at (100, 300) did not arrive there"

# A maximised window shows the picture at the largest whole scale, centred on
# a dark margin: here scale 2, 7 pixels of margin left and 9 above.
xdotool windowmove --sync "$window" 0 0
xdotool windowsize --sync "$window" 1200 930
wx=0
wy=0
shot="$work/real_window_enlarged.png"
enlarged() { screenshot "$shot" && [ "$(screen_pixel "$shot" 188 680)" = FF0000 ]; }
eventually enlarged || fail "the picture was not shown enlarged after the window grew"
[ "$(screen_pixel "$shot" 3 300)" = 202020 ] || fail "the margin is #$(screen_pixel "$shot" 3 300), not dark"
[ "$(screen_pixel "$shot" 6 300)" = 202020 ] || fail "the margin is narrower than 7 pixels"
[ "$(screen_pixel "$shot" 7 300)" = CCCCCC ] || fail "the picture does not start after the margin"
# Sharp pixels: frame column 39 is grey, 40 (the outline) blue in both window
# columns, 41 red.
for column in 86:CCCCCC 87:0000FF 88:0000FF 89:FF0000; do
  got=$(screen_pixel "$shot" "${column%:*}" 680)
  [ "$got" = "${column#*:}" ] || fail "enlarged column ${column%:*} is #$got, not #${column#*:}"
done
click $((7 + 2 * 100 + 1)) $((9 + 2 * (455 - 300) + 1))
eventually has_line "^button1down x=100 y=300$" || fail "a click on the enlarged picture did not map back"
click 3 300
sleep 0.3
! has_line "^button1down" || fail "a click on the margin reached the client"

# ---- Closing: the close button, then SIGTERM --------------------------------------
"$tool" close "$window"
expect_clean_end

start_probe "$work/probe-idle.out" --idle
kill -TERM "$pid"
expect_clean_end
echo "real window: all checks passed; screenshots in $work"
