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

# A path holding bash, the basics and stand-ins for the named X tools; the
# stand-in xvfb-run records that it was asked and runs nothing.
make_path() {  # folder, then the tools it holds
  local dir="$work/$1" tool
  shift
  mkdir -p "$dir"
  for tool in bash env dirname; do ln -sf "$(command -v "$tool")" "$dir/$tool"; done
  for tool in "$@"; do
    printf '#!%s\necho "%s $*" >>"%s/calls"\n' "$(command -v bash)" "$tool" "$work" >"$dir/$tool"
    chmod +x "$dir/$tool"
  done
}
script="$work/a_window_test.sh"
printf 'source "%s/x_session.sh"\nrun_in_x "$0" "$@"\necho "ran with DISPLAY=${DISPLAY:-}"\n' "$here" >"$script"

all=(xdotool xprop xwininfo import convert compare xvfb-run xauth)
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
no_xvfb_without_display||xvfb-run|77|skipped: xvfb-run is not installed
no_xvfb_with_display|:5|xvfb-run xauth|0|ran with DISPLAY=:5
everything_with_display|:5||0|ran with DISPLAY=:5
CASES

# Without a display the test hands itself to xvfb-run and goes no further.
make_path everything "${all[@]}"
rm -f "$work/calls"
output=$(env -i PATH="$work/everything" bash "$script" 2>&1) || fail "under xvfb-run: $output"
grep -q "^xvfb-run -a -s -screen 0 1024x768x24 bash $script" "$work/calls" ||
  fail "no display, and xvfb-run was not asked: $(cat "$work/calls" 2>/dev/null)"
[ -z "$output" ] || fail "the test went on beside xvfb-run: $output"
echo "x session: all checks passed"
