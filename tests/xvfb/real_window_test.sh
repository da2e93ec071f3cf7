#!/usr/bin/env bash
# The real display in an X session: the probe's frame window is placed,
# sized, titled and drawn as asked, its keys arrive translated, it ticks, and
# it ends cleanly through its close button and through SIGTERM.
#
#   real_window_test.sh WINDOW_PROBE X_WINDOW_TOOL WORK_DIR
# Without a DISPLAY it runs itself under Xvfb.
set -euo pipefail
probe="$1"
tool="$2"
work="$3"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
mkdir -p "$work"
out=""
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; true' EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- probe output" >&2
  [ -z "$out" ] || cat "$out" "$out.err" >&2 || true
  exit 1
}

# Polls for up to five seconds until the command succeeds.
eventually() {
  local i
  for i in $(seq 50); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

start_probe() {  # output file, probe arguments
  out="$1"
  shift
  "$probe" "$@" >"$out" 2>"$out.err" &
  pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^pmSkreel$' | head -n 1) ||
    fail "no visible window titled pmSkreel"
}

# Ends with the probe's exit status checked and its last line "closed ...".
expect_clean_end() {
  local status=0
  eventually bash -c "! kill -0 $pid 2>/dev/null" || fail "the probe did not end"
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "the probe ended with status $status"
  tail -n 1 "$out" | grep -q '^closed after [0-9]* ticks$' || fail "no \"closed\" line at the end"
}

# ---- Placement: lower-left corner at (20, 10) of the screen, 593 x 456 ----
start_probe "$work/probe.out"
geometry=$(xwininfo -id "$window")
field() { echo "$geometry" | sed -n "s/^ *$1: *//p"; }
wx=$(field "Absolute upper-left X")
wy=$(field "Absolute upper-left Y")
[ "$(field Width)" -eq 593 ] && [ "$(field Height)" -eq 456 ] ||
  fail "window content is $(field Width) x $(field Height), not 593 x 456"
screen_height=$(xwininfo -root | sed -n 's/^ *Height: *//p')
if ! xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; then
  # Without a window manager nothing moves the window from where it asked.
  [ "$wx" -eq 20 ] && [ "$wy" -eq $((screen_height - 10 - 456)) ] ||
    fail "window at ($wx, $wy), not lower-left at (20, 10)"
fi
xprop -id "$window" _NET_WM_NAME | grep -q '"pmSkreel"' || fail "title is not pmSkreel"
xprop -id "$window" WM_NORMAL_HINTS | grep -q 'minimum size: 593 by 456' ||
  fail "the window may shrink below its picture"

# ---- The picture -------------------------------------------------------------
shot="$work/real_window.png"
# Frame pixel (x, y), y up from the frame's bottom row, in the screenshot.
pixel() {
  convert "$1" -format "%[hex:p{$((wx + $2)),$((wy + 455 - $3))}]" info: | cut -c1-6
}
screenshot() { import -window root "$1"; }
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
outside=$(convert "$shot" -format "%[hex:p{$((wx - 1)),$((wy + 200))}]" info: | cut -c1-6)
[ "$outside" != CCCCCC ] || fail "the client spills left of the window"
# The text line: dark glyph pixels between x 40 and 200 above its baseline.
darkest=$(convert "$shot" -crop "160x12+$((wx + 40))+$((wy + 455 - 311))" -format '%[fx:minima.intensity]' info:)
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
mark=0
# A line matching $1 came after the last key sent.
has_line() { tail -n "+$((mark + 1))" "$out" | grep -q -- "$1"; }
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
press KP_7 "^key flags=0x0046 vk=0x14 ch=0x0000 sc=71$"
press Escape "^key flags=0x0006 vk=0x0f ch=0x0000 sc=1$"
press a "^key flags=0x...[13579bdf] vk=0x00 ch=0x0061 "
has_line "^key flags=0x0004 vk=0x00 ch=0x0000 sc=30$" || fail "the letter's own key message is missing"
mark=0
! has_line "ch=0x0037" || fail "the keypad 7 was typed as a digit with NumLock on"
"$tool" numlock off

# ---- Closing: the close button, then SIGTERM --------------------------------------
"$tool" close "$window"
expect_clean_end

start_probe "$work/probe-idle.out" --idle
kill -TERM "$pid"
expect_clean_end
echo "real window: all checks passed; screenshot in $shot"
