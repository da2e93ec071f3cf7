#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The installed game, as a player starts it: its menu entry's command under
# an Xvfb of its own opens the board, takes a key, ends cleanly on SIGTERM
# and leaves its score file where the menu's game keeps it
# ($XDG_DATA_HOME/pmskreel, in a fresh home).
#
#   packaging/tests/installed_game_test.sh [MENU_ENTRY]
# (default: the installed /usr/share/applications entry). Used by
# deb_test.sh and by the package's autopkgtest.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
entry="${1:-/usr/share/applications/io.github.pmskreel.pmskreel.desktop}"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ -x "$exec_line" ] || fail "the menu entry runs '$exec_line', no program there"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
env -u XDG_DATA_HOME HOME="$home" "$here/../../tests/xvfb/with_xvfb.sh" 1024x768x24 bash -euo pipefail -c '
  "$1" 2>"$HOME/err" &
  pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name "^pmSkreel\$" | head -n 1) || {
    kill "$pid"; echo "no window titled pmSkreel" >&2; cat "$HOME/err" >&2; exit 1; }
  xdotool windowfocus --sync "$window" key Up
  sleep 0.5
  kill -TERM "$pid"
  wait "$pid"
' play "$exec_line" || fail "the installed game did not open its window and end cleanly"
scores="$home/.local/share/pmskreel/pmSkreel.Scr"
[ "$(stat -c %s "$scores" 2>/dev/null)" = 2640 ] || fail "the installed game left no score file in $scores"
[ "$(grep -c $'\r$' "$scores")" = 660 ] || fail "the score file does not hold its 660 lines"
echo "installed game: window, key, clean end and score file"
