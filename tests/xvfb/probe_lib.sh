# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Shared by the real-window tests: starting the probe, waiting for it,
# reading its output and the screen. Sourced; expects $probe and $work.

out=""
pid=""
mark=0
window=""
wx=0
wy=0
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; true' EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- probe output" >&2
  [ -z "$out" ] || cat "$out" "$out.err" >&2 || true
  exit 1
}

# Starts the probe (output file, then its arguments) and finds its window:
# $window, and its top-left corner on the screen in $wx, $wy.
start_probe() {
  out="$1"
  shift
  "$probe" "$@" >"$out" 2>"$out.err" &
  pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^pmSkreel$' | head -n 1) ||
    fail "no visible window titled pmSkreel"
  geometry=$(xwininfo -id "$window")
  wx=$(geometry_field "Absolute upper-left X")
  wy=$(geometry_field "Absolute upper-left Y")
}

geometry_field() { echo "$geometry" | sed -n "s/^ *$1: *//p"; }

# True when no window manager runs: then nothing moves a window from where
# it asked to be.
no_window_manager() { ! xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

screen_height() { xwininfo -root | sed -n 's/^ *Height: *//p'; }

# Ends with the probe's exit status checked and its last line "closed ...".
expect_clean_end() {
  local status=0
  eventually bash -c "! kill -0 $pid 2>/dev/null" || fail "the probe did not end"
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "the probe ended with status $status"
  tail -n 1 "$out" | grep -q '^closed after [0-9]* ticks$' || fail "no \"closed\" line at the end"
}

screenshot() { import -window root "$1"; }

# The colour of screen pixel (x, y) of a screenshot, as RRGGBB.
screen_pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }

# A line matching $1 came after the last key or click sent.
has_line() { tail -n "+$((mark + 1))" "$out" | grep -q -- "$1"; }

# A click at window pixel (x, y), from the window's top-left corner.
click() {
  mark=$(wc -l <"$out")
  xdotool mousemove "$((wx + $1))" "$((wy + $2))" click 1
}
