#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Measures the probe window on the real display (not a test: the figures
# depend on the machine): resident memory after start, CPU over ten seconds
# while a period-0 timer redraws the tick counter, and CPU of an idle window.
#
#   measure_window.sh WINDOW_PROBE X_WINDOW_TOOL
# Without a DISPLAY it runs itself under Xvfb.
set -euo pipefail
probe="$1"
tool="$2"
if [ -z "${DISPLAY:-}" ]; then
  exec bash "$(dirname "$0")/with_xvfb.sh" 1024x768x24 bash "$0" "$@"
fi
seconds=10
hz=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

measure() {  # label, probe arguments
  local label="$1" out pid window before after rss
  shift
  out=$(mktemp)
  "$probe" "$@" >"$out" &
  pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^pmSkreel$' | head -n 1)
  sleep 2
  rss=$(ps -o rss= -p "$pid")
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  "$tool" close "$window"
  wait "$pid"
  awk -v l="$label" -v r="$rss" -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%-8s RSS %5.1f MB   CPU %5.2f %% of one core\n", l, r / 1024, 100 * t / hz / s }'
  echo "         $(tail -n 1 "$out")"
  rm -f "$out"
}

measure ticking
measure idle --idle
