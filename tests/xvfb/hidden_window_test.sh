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

start_logged_probe "$work/hidden.out"
xdotool windowunmap --sync "$window"
expect_nothing_presented unmapped
xdotool windowmap --sync "$window"
expect_whole_picture_next mapped

kill -TERM "$pid"
expect_clean_end
