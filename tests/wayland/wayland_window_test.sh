#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The program on a Wayland desktop with no X server at all: under sway's
# headless backend (a compositor of its own, in a private runtime folder,
# as an unprivileged user when run as root), build/pmskreel shows its board
# at its own size, sharp, its clock runs, keys typed on the desktop play,
# and closing the window from the desktop saves the scores and the record
# of the game; told to use Wayland (SDL_VIDEODRIVER) where an X display is
# named as well, it shows its board just the same.
#
#   wayland_window_test.sh PMSKREEL WORK_DIR
# Skipped (status 77) without sway, grim, wtype and jq; scripts/test.sh
# installs them.
set -euo pipefail
program="$1"
work="$2"
for tool in sway swaymsg grim wtype jq convert compare; do
  command -v "$tool" >/dev/null || {
    echo "skipped: $tool is not installed (Debian: scripts/deps.sh --test installs it)" >&2
    exit 77
  }
done
rm -rf "$work"
mkdir -p "$work"
run=$(mktemp -d)
sway_pid=""
pid=""
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  [ -z "${keyboard:-}" ] || kill "$keyboard" 2>/dev/null || true
  [ -z "$sway_pid" ] || kill "$sway_pid" 2>/dev/null || true
  rm -rf "$run"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$run/sway.log" "$run/err"; do
    [ ! -s "$log" ] || { echo "--- $log" >&2; tail -n 30 "$log" >&2; }
  done
  exit 1
}

eventually() {  # polls for up to ten seconds
  local i
  for i in $(seq 100); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# A desktop's user is not root: run as root, the compositor, the game and
# the desktop's tools run as the user nobody.
user=()
[ "$(id -u)" -ne 0 ] || user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
runtime="$run/runtime"
mkdir -p "$runtime" "$run/game"
chmod 700 "$runtime"
cp "$program" "$run/game/pmskreel"
[ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$run"
# Floating windows, as most desktops have them (sway would tile it
# otherwise), without sway's title bar in the way of the picture.
cat >"$run/sway.config" <<'EOF'
output HEADLESS-1 resolution 1024x768
xwayland disable
for_window [title="^pmSkreel$"] floating enable, border none
EOF
session=(PATH=/usr/local/bin:/usr/bin:/bin HOME="$run" XDG_RUNTIME_DIR="$runtime")
"${user[@]}" env -i "${session[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$run/sway.config" >"$run/sway.log" 2>&1 &
sway_pid=$!
socket_ready() { compgen -G "$runtime/wayland-*.lock" >/dev/null && compgen -G "$runtime/sway-ipc.*" >/dev/null; }
eventually socket_ready || fail "sway did not start"
socket=$(basename "$(compgen -G "$runtime/wayland-*.lock")" .lock)
session+=(WAYLAND_DISPLAY="$socket" SWAYSOCK="$(compgen -G "$runtime/sway-ipc.*")")
on_desktop() { "${user[@]}" env -i "${session[@]}" "$@"; }

# ---- The board, at its own size and sharp ----------------------------------------
# The keys come from one virtual keyboard that is on the desktop before the
# game is: SDL 2.26 can crash when the desktop's keymap changes under a
# running game (each wtype brings a keymap of its own), which a real
# keyboard's never does. It waits until the board has been seen.
key_delay=5000
keys=(-s "$key_delay" -k Up -s 100 -k Left -s 100 -k Down -s 100 -k Right -s 100 -k Home -s 100 -k Next)
on_desktop wtype "${keys[@]}" &
keyboard=$!
keys_from=$((SECONDS + key_delay / 1000))
# Told of nothing but the Wayland desktop: no DISPLAY, no SDL_VIDEODRIVER.
"${user[@]}" env -i -C "$run/game" "${session[@]}" ./pmskreel 2>"$run/err" &
pid=$!
window_rect() {
  on_desktop swaymsg -t get_tree |
    jq -r '.. | objects | select(.name? == "pmSkreel" and .visible == true)
           | "\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)"' |
    head -n 1
}
found() { read -r wx wy ww wh < <(window_rect) && [ -n "${wh:-}" ]; }
eventually found || fail "no visible window titled pmSkreel on the desktop"
[ "$ww x $wh" = "593 x 456" ] || fail "the window is $ww x $wh, not the frame's 593 x 456"

screenshot() { on_desktop grim "$run/shot.png" && cp "$run/shot.png" "$1"; }
# Pixel (x, y) of the window, y up from its bottom row (the frame's too).
pixel() { convert "$1" -format "%[hex:p{$((wx + $2)),$((wy + 455 - $3))}]" info: | cut -c1-6; }
# A part of the window: left bottom width height.
crop() { convert "$1" -crop "$4x$5+$((wx + $2))+$((wy + 456 - $3 - $5))" +repage "$6"; }
differ() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != 0 ]; }

shot="$work/wayland_window.png"
drawn() { screenshot "$1" && [ "$(pixel "$1" 300 19)" = 000000 ]; }
eventually drawn "$shot" || fail "the separator above the status line never appeared"
crop "$shot" 1 20 589 400 "$run/board-1.png"
[ $((SECONDS + 1)) -lt "$keys_from" ] || fail "the board took more than $((key_delay / 1000)) s to show"
# One window pixel a frame pixel: the lines are their exact colours, one
# pixel wide, with nothing blended beside them.
[ "$(pixel "$shot" 0 0)" = 000000 ] || fail "no frame line at the window's lower-left corner"
[ "$(pixel "$shot" 3 19)" = CCCCCC ] || fail "the separator reaches into the margin"
[ "$(pixel "$shot" 300 18)" = CCCCCC ] || fail "the separator is blurred below"
[ "$(pixel "$shot" 300 20)" != 000000 ] || fail "the separator is more than one pixel high"

# The clock runs in the gap of "Your Time :         seconds".
crop "$shot" 85 3 51 16 "$run/clock-1.png"
sleep 0.5
screenshot "$run/later.png"
crop "$run/later.png" 85 3 51 16 "$run/clock-2.png"
differ "$run/clock-1.png" "$run/clock-2.png" || fail "the clock did not move in half a second"

# ---- Keys typed on the desktop play ------------------------------------------------
# The creatures start with the hero's first step: the board changes only
# when a key has reached the game.
wait "$keyboard" || fail "wtype could not type the keys"
sleep 1.5
screenshot "$shot"
crop "$shot" 1 20 589 400 "$run/board-2.png"
differ "$run/board-1.png" "$run/board-2.png" || fail "the board did not change for the keys typed"

# ---- Closed from the desktop: scores and record saved -------------------------------
on_desktop swaymsg '[title="^pmSkreel$"] kill' >/dev/null
eventually bash -c "! kill -0 $pid 2>/dev/null" || fail "pmskreel did not end when the desktop closed it"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "pmskreel ended with status $status"
scores="$run/game/pmSkreel.Scr"
[ -f "$scores" ] || fail "no score file was written"
[ "$(wc -l <"$scores")" -eq 660 ] || fail "the score file does not hold 660 lines"
replay=$(find "$run/game/replays" -name '*.pmreplay' 2>/dev/null | head -n 1)
[ -n "$replay" ] || fail "the game was not recorded"
cp "$replay" "$work/game.pmreplay"

# ---- Told to use Wayland where an X display is named too -----------------------------
# (SDL_VIDEODRIVER=wayland: the display named is never asked.)
"${user[@]}" env -i -C "$run/game" "${session[@]}" DISPLAY=nowhere:0 SDL_VIDEODRIVER=wayland \
  ./pmskreel 2>"$run/err" &
pid=$!
eventually found || fail "told to use Wayland, no visible window titled pmSkreel"
eventually drawn "$work/wayland_told.png" || fail "told to use Wayland, the board never appeared"
on_desktop swaymsg '[title="^pmSkreel$"] kill' >/dev/null
eventually bash -c "! kill -0 $pid 2>/dev/null" || fail "the game told to use Wayland did not end"
wait "$pid" || fail "the game told to use Wayland ended with status $?"
pid=""
# (A creature may catch the hero before the last key: the first ones count.)
grep -q '^k ' "$replay" || fail "the record holds none of the keys typed"
echo "wayland window: all checks passed; screenshot in $shot"
