#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# A window nobody can see gets no pictures: while the ticking probe's window
# is unmapped nothing is presented; mapped again, its first picture is the
# whole window, and it still ends cleanly.
#
#   hidden_window_test.sh WINDOW_PROBE WORK_DIR
# Without a DISPLAY it runs itself under Xvfb.
set -euo pipefail
probe="$1"
work="$2"
source "$(dirname "$0")/x_session.sh"
run_in_x "$0" "$@"
mkdir -p "$work"
source "$(dirname "$0")/probe_lib.sh"

log="$work/frames.log"
rm -f "$log"
export PMSKREEL_FRAME_LOG="$log"
start_probe "$work/hidden.out"
presents() { grep -c '^present ' "$log" || true; }
eventually bash -c "[ \$(grep -c '^present ' '$log') -gt 10 ]" || fail "the ticking probe presents nothing"

xdotool windowunmap --sync "$window"
sleep 0.3  # the unmap reaches the probe
hidden_from=$(presents)
sleep 1
hidden_to=$(presents)
[ "$hidden_to" -eq "$hidden_from" ] ||
  fail "$((hidden_to - hidden_from)) pictures presented in a second of being unmapped"

xdotool windowmap --sync "$window"
eventually bash -c "[ \$(grep -c '^present ' '$log') -gt $hidden_to ]" ||
  fail "nothing presented after the window was mapped again"
first=$(grep '^present ' "$log" | sed -n "$((hidden_to + 1))p")
[ "$(echo "$first" | cut -d' ' -f3-)" = "0 0 593 456" ] ||
  fail "the first picture after the map is \"$first\", not the whole 593 x 456 frame"

kill -TERM "$pid"
expect_clean_end
