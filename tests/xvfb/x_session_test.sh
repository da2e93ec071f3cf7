#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# A real-window test without its X tools is skipped (status 77, with the
# missing program named), never failed and never run half-way; with them it
# goes on, under Xvfb only when no display is set.
#
#   x_session_test.sh WORK_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$1"
rm -rf "$work"
mkdir -p "$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A path holding bash, the basics and stand-ins for the named X tools, each
# recording that it was asked. The stand-in Xvfb also does what the real one
# does for -displayfd: writes the display number it took (42) on the given
# file descriptor, then serves until it is stopped.
make_path() {  # folder, then the tools it holds
  local dir="$work/$1" tool
  shift
  mkdir -p "$dir"
  for tool in bash env dirname sleep; do ln -sf "$(command -v "$tool")" "$dir/$tool"; done
  for tool in "$@"; do
    printf '#!%s\necho "%s $*" >>"%s/calls"\n' "$(command -v bash)" "$tool" "$work" >"$dir/$tool"
    [ "$tool" != Xvfb ] ||
      printf 'echo $$ >"%s/xvfb.pid"\n[ "$1" = -displayfd ] && echo 42 >&"$2"\nexec sleep 60\n' \
        "$work" >>"$dir/$tool"
    chmod +x "$dir/$tool"
  done
}
script="$work/a_window_test.sh"
printf 'source "%s/x_session.sh"\nrun_in_x "$0" "$@"\necho "ran with DISPLAY=${DISPLAY:-}"\n' "$here" >"$script"

all=(xdotool xprop xwininfo import convert compare Xvfb)
# case | display | tools missing | expected status | expected output
while IFS='|' read -r name display missing status expected; do
  tools=()
  for tool in "${all[@]}"; do
    [[ " $missing " == *" $tool "* ]] || tools+=("$tool")
  done
  make_path "$name" "${tools[@]}"
  rm -f "$work/calls"
  got=0
  output=$(env -i PATH="$work/$name" DISPLAY="$display" bash "$script" 2>&1) || got=$?
  [ "$got" -eq "$status" ] || fail "$name: status $got, not $status ($output)"
  [[ "$output" == *"$expected"* ]] || fail "$name: said '$output', not '$expected'"
done <<'CASES'
no_xdotool|:5|xdotool|77|skipped: xdotool is not installed
no_imagemagick|:5|import convert compare|77|skipped: import is not installed
no_xvfb_without_display||Xvfb|77|skipped: Xvfb is not installed
no_xvfb_with_display|:5|Xvfb|0|ran with DISPLAY=:5
everything_with_display|:5||0|ran with DISPLAY=:5
CASES

# Without a display the test runs under an Xvfb of its own, on the display
# number that server chose (never one guessed beforehand), and stops it.
make_path everything "${all[@]}"
rm -f "$work/calls" "$work/xvfb.pid"
output=$(env -i PATH="$work/everything" bash "$script" 2>&1) || fail "under Xvfb: $output"
grep -q "^Xvfb -displayfd [0-9]* -screen 0 1024x768x24 " "$work/calls" ||
  fail "no display, and Xvfb was not asked to choose one: $(cat "$work/calls" 2>/dev/null)"
[ "$output" = "ran with DISPLAY=:42" ] || fail "not run on the display Xvfb took: $output"
! kill -0 "$(cat "$work/xvfb.pid")" 2>/dev/null || fail "the Xvfb was left running"
echo "x session: all checks passed"
