#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The two ways the real display presents on X11, measured side by side on a
# private Xvfb server, taking turns (SDL's window surface, our own
# presenter, SDL's, ours, ...):
#
#   - CPU over ten seconds in the Ready state before the first key (the
#     clock runs, sixty pictures a second, nothing can end the sample): the
#     program's and the X server's, in per cent of one core;
#   - key press to presented frame: presses sent through the test
#     extension, matched with the frame log (PMSKREEL_FRAME_LOG).
#
#   bench/present_ab.sh [ROUNDS]    ROUNDS for each way, default 6
#
# BUILD_DIR chooses the build folder (default build-release).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-6}"
seconds=10
presses=20

"$root/scripts/deps.sh"
# shellcheck source=bench/release_build.sh
. "$root/bench/release_build.sh"
release_build pmskreel key_presser x_window_tool
game="$build/pmskreel"
presser="$build/bench/key_presser"
closer="$build/tests/xvfb/x_window_tool"

work="$(mktemp -d)"
xvfb_pid=""
pid=""
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=90
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -br -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
xdpyinfo >/dev/null 2>&1 || { echo "present_ab.sh: Xvfb did not start" >&2; exit 1; }

# Nanoseconds of CPU the process's threads have used (the scheduler's own
# count: the clock ticks of /proc/PID/stat are too coarse for a few per cent
# over ten seconds).
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f\n", sum }'; }
share() { awk -v n="$1" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * n / (s * 1e9) }'; }

# One round of one way ("sdl" or "x11"): prints "way program server".
measure() {
  local way="$1" round="$2" log="$work/frames.$1.$2" window a0 x0 a1 x1
  if [ "$way" = sdl ]; then export PMSKREEL_PRESENT=sdl; else unset PMSKREEL_PRESENT; fi
  (cd "$work" && PMSKREEL_FRAME_LOG="$log" exec "$game") 2>>"$work/err" &
  pid=$!
  unset PMSKREEL_PRESENT
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^pmSkreel$' | head -n 1)
  sleep 1
  [ "$(head -n 1 "$log")" = "path $way" ] || { echo "present_ab.sh: $way asked, $(head -n 1 "$log") taken" >&2; exit 1; }
  a0=$(cpu_ns "$pid")
  x0=$(cpu_ns "$xvfb_pid")
  sleep "$seconds"
  a1=$(cpu_ns "$pid")
  x1=$(cpu_ns "$xvfb_pid")
  "$presser" "$window" "$presses" "$round" >"$work/sends.$way.$round"
  sleep 0.3
  "$closer" close "$window" >/dev/null 2>&1 || true
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  # Each press: the first key read after it was sent, then the first
  # picture presented after that key.
  sort -n -k2 "$work/sends.$way.$round" <(grep -v '^path' "$log") | awk '
    $1 == "send" { sent = $2; read_key = 0; next }
    $1 == "key" && sent && !read_key { read_key = 1; next }
    $1 == "present" && read_key { print ($2 - sent) / 1000; sent = 0; read_key = 0 }' >>"$work/latency.$way"
  echo "$way $(share $((a1 - a0))) $(share $((x1 - x0)))"
}

: >"$work/cpu"
for round in $(seq "$rounds"); do
  for way in sdl x11; do
    measure "$way" "$round" | tee -a "$work/cpu" >&2
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
spread() { sort -n | awk 'NR == 1 { low = $1 } { high = $1 } END { printf "%s-%s", low, high }'; }
rank() { sort -n | awk -v p="$1" '{ v[NR] = $1 } END { i = int(p * NR); if (i < p * NR) i++; print v[i < 1 ? 1 : i] }'; }
column() { awk -v w="$1" -v c="$2" '$1 == w { print (c == "sum") ? $2 + $3 : $c }' "$work/cpu"; }

echo
echo "Xvfb 1280x1024x24, $(nproc) cores, $(uptime | sed "s/.*load/load/"); $rounds rounds each, taking turns"
echo
echo "| way | program CPU (%) | X server CPU (%) | together (%) | key to frame median / 90% / 99% (ms) |"
echo "| --- | --- | --- | --- | --- |"
for way in sdl x11; do
  printf "| %s | %s (%s) | %s (%s) | %s (%s) | %s / %s / %s (%d presses) |\n" "$way" \
    "$(column $way 2 | median)" "$(column $way 2 | spread)" \
    "$(column $way 3 | median)" "$(column $way 3 | spread)" \
    "$(column $way sum | median)" "$(column $way sum | spread)" \
    "$(rank 0.5 <"$work/latency.$way")" "$(rank 0.9 <"$work/latency.$way")" \
    "$(rank 0.99 <"$work/latency.$way")" "$(wc -l <"$work/latency.$way")"
done
awk -v a="$(column sdl sum | median)" -v b="$(column x11 sum | median)" \
  'BEGIN { printf "\nour presenter saves %.1f %% of program and X server CPU together (medians)\n", 100 * (a - b) / a }'
