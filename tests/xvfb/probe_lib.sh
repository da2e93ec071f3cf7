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

# ---- The frame log: which pictures the probe presented -----------------------

# Starts the probe (output file) with its frame log in $log, and waits until
# it has presented a few pictures of its ticking counter.
start_logged_probe() {
  log="$work/frames.log"
  rm -f "$log"
  export PMSKREEL_FRAME_LOG="$log"
  start_probe "$1"
  eventually bash -c "[ \$(grep -c '^present ' '$log') -gt 10 ]" || fail "the ticking probe presents nothing"
}

presents() { grep -c '^present ' "$log" || true; }

# Nothing is presented for a second while the window is `how` (unmapped,
# covered); $unseen_to is the count of pictures at the end.
expect_nothing_presented() {  # how
  sleep 0.3  # the news reaches the probe
  local from
  from=$(presents)
  sleep 1
  unseen_to=$(presents)
  [ "$unseen_to" -eq "$from" ] || fail "$((unseen_to - from)) pictures presented in a second of being $1"
}

# The first picture after $unseen_to is the whole frame, once the window is
# seen again (`how`: mapped, uncovered).
expect_whole_picture_next() {  # how
  eventually bash -c "[ \$(grep -c '^present ' '$log') -gt $unseen_to ]" ||
    fail "nothing presented after the window was $1"
  local first
  first=$(grep '^present ' "$log" | sed -n "$((unseen_to + 1))p")
  [ "$(echo "$first" | cut -d' ' -f3-)" = "0 0 593 456" ] ||
    fail "the first picture after the window was $1 is \"$first\", not the whole 593 x 456 frame"
}
