# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Sourced first by every real-window test: it gives the test an X session,
# or says why it cannot. Without the X tools a test can tell nothing about
# the window, so it ends with status 77, which CTest reports as skipped
# (SKIP_RETURN_CODE); scripts/test.sh installs the tools and fails on any
# skipped test.

# Polls until the command succeeds: for up to five seconds, or `patience`
# tenths of a second where a test waits on other programs starting on a
# busy machine (patience=200 eventually ...).
eventually() {
  local i
  for i in $(seq "${patience:-50}"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Ends the test as skipped unless every named program is on the path.
need_programs() {
  local program
  for program in "$@"; do
    if ! command -v "$program" >/dev/null; then
      echo "skipped: $program is not installed (Debian: scripts/deps.sh installs it)" >&2
      exit 77
    fi
  done
}

# The tools every real-window test drives the window and reads the screen
# with (xdotool; x11-utils; imagemagick).
need_programs xdotool xprop xwininfo import convert compare

# Runs the calling script again under its own Xvfb with the given screen
# (WIDTHxHEIGHTxDEPTH), unless it already runs in one.
run_in_xvfb() {  # screen, then the script and its arguments
  local screen="$1"
  shift
  [ -z "${PMSKREEL_IN_XVFB:-}" ] || return 0
  need_programs Xvfb
  PMSKREEL_IN_XVFB=1 exec bash "${BASH_SOURCE[0]%/*}/with_xvfb.sh" "$screen" bash "$@"
}

# Runs the calling script under Xvfb when no display is set.
run_in_x() {  # the script and its arguments
  [ -n "${DISPLAY:-}" ] || run_in_xvfb 1024x768x24 "$@"
}

# The game started in the background as $pid: waits for it to end by itself
# and fails (through the test's own `fail`) unless it ends well.
ends() {  # what
  local status=0
  timeout 15 tail --pid="$pid" -f /dev/null || fail "$1 did not end"
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "$1 ended with status $status"
}

# Keys typed to the focused window, then time for the game to take them.
keys() {
  xdotool key --delay 60 "$@"
  sleep 0.5
}
