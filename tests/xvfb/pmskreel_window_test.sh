#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The program itself in an X session: build/pmskreel opens its board, the
# clock runs, direction keys play, the window's close button ends it with
# the score file written and the game recorded; SIGTERM with a dialog open
# ends it just as well, and a game without a step leaves no replay.
#
#   pmskreel_window_test.sh PMSKREEL X_WINDOW_TOOL WORK_DIR
# Without a DISPLAY it runs itself under Xvfb.
set -euo pipefail
program="$1"
tool="$2"
work="$3"
source "$(dirname "$0")/x_session.sh"
run_in_x "$0" "$@"
run="$work/pmskreel-run"
rm -rf "$run"
mkdir -p "$run"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; true' EXIT

fail() {
  echo "FAIL: $*" >&2
  [ ! -f "$run/err" ] || { echo "--- standard error" >&2; cat "$run/err" >&2; }
  exit 1
}

start() {
  (cd "$run" && exec "$program") 2>"$run/err" &
  pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^pmSkreel$' | head -n 1) ||
    fail "no visible window titled pmSkreel"
  geometry=$(xwininfo -id "$window")
  wx=$(echo "$geometry" | sed -n 's/^ *Absolute upper-left X: *//p')
  wy=$(echo "$geometry" | sed -n 's/^ *Absolute upper-left Y: *//p')
}

ends_cleanly() {
  local status=0
  eventually bash -c "! kill -0 $pid 2>/dev/null" || fail "pmskreel did not end"
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "pmskreel ended with status $status"
}

screenshot() { import -window root "$1"; }
# Pixel (x, y) of the client, y up from its bottom row (the frame's too).
pixel() { convert "$1" -format "%[hex:p{$((wx + $2)),$((wy + 455 - $3))}]" info: | cut -c1-6; }
# A part of the client: left bottom width height.
crop() { convert "$1" -crop "$4x$5+$((wx + $2))+$((wy + 456 - $3 - $5))" +repage "$6"; }
differ() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != 0 ]; }

# ---- The board and its status line ---------------------------------------------
start
shot="$work/pmskreel_window.png"
drawn() { screenshot "$1" && [ "$(pixel "$1" 300 19)" = 000000 ]; }
eventually drawn "$shot" || fail "the separator above the status line never appeared"
[ "$(pixel "$shot" 0 0)" = 000000 ] || fail "no frame line at the client's lower-left corner"
[ "$(pixel "$shot" 3 19)" = CCCCCC ] || fail "the separator reaches into the margin"

# The clock runs in the gap of "Your Time :         seconds".
crop "$shot" 85 3 51 16 "$run/clock-1.png"
sleep 0.5
screenshot "$run/later.png"
crop "$run/later.png" 85 3 51 16 "$run/clock-2.png"
differ "$run/clock-1.png" "$run/clock-2.png" || fail "the clock did not move in half a second"

# ---- Play: the hero steps and the creatures come after him ---------------------------
crop "$shot" 1 20 589 400 "$run/board-1.png"
xdotool windowfocus --sync "$window"
for key in Up Left Down Right KP_Home KP_Page_Down; do xdotool key "$key"; sleep 0.1; done
sleep 1.5
screenshot "$shot"
crop "$shot" 1 20 589 400 "$run/board-2.png"
differ "$run/board-1.png" "$run/board-2.png" || fail "the board did not change while playing"

# ---- The close button: an orderly end with the scores written ---------------------------
"$tool" close "$window"
ends_cleanly
[ -f "$run/pmSkreel.Scr" ] || fail "no score file was written"
[ "$(wc -l <"$run/pmSkreel.Scr")" -eq 660 ] || fail "the score file does not hold 660 lines"

# The game is recorded beside the score file: its keys, and the ticks of a
# display that runs at the screen's pace.
recorded() { find "$run/replays" -name '*.pmreplay' 2>/dev/null | sort; }
[ "$(recorded | wc -l)" -eq 1 ] || fail "not one recorded game in replays/: $(recorded)"
replay=$(recorded)
[ "$(head -n 1 "$replay")" = "# pmskreel replay 2" ] || fail "the recording is no format-2 replay"
grep -q '^# end [A-Za-z]* beginner [0-9]*$' "$replay" || fail "the recording's header has no end"
[ "$(grep -c '^k ' "$replay")" -ge 6 ] || fail "the recording lacks the keys played"
grep -q '^t ' "$replay" || fail "the recording holds no run of ticks"

# ---- SIGTERM while the About box is open ---------------------------------------------
printf '3 Tess\r\n' >"$run/record"
{ cat "$run/record"; tail -n 659 "$run/pmSkreel.Scr"; } >"$run/scores" && mv "$run/scores" "$run/pmSkreel.Scr"
cp "$run/pmSkreel.Scr" "$run/before.Scr"
start
current="$run/current.png"
eventually drawn "$current" || fail "the second run never drew its board"
crop "$current" 1 20 589 400 "$run/ready.png"
xdotool windowfocus --sync "$window"
xdotool key alt+h
menu_open() { screenshot "$current" && crop "$current" 1 20 589 400 "$run/menu.png" && differ "$run/ready.png" "$run/menu.png"; }
eventually menu_open || fail "Alt+H did not open the Help menu"
xdotool key a
about="$work/pmskreel_about.png"
about_open() { screenshot "$about" && crop "$about" 1 20 589 400 "$run/about.png" && differ "$run/menu.png" "$run/about.png" && differ "$run/ready.png" "$run/about.png"; }
eventually about_open || fail "the About box did not open"
kill -TERM "$pid"
ends_cleanly
cmp -s "$run/before.Scr" "$run/pmSkreel.Scr" || fail "the scores did not come back unchanged"
# Ended before the hero's first step: nothing to watch, so no replay.
[ "$(recorded | wc -l)" -eq 1 ] || fail "the game without a step left a replay: $(recorded)"
echo "pmskreel window: all checks passed; screenshots in $shot and $about"
