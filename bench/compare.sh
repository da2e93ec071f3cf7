#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The real program measured side by side with a peer desktop game from
# Debian (gnome-robots) and with a bare SDL2 window, on a private Xvfb
# server, in one run, the programs taking turns:
#
#   - start to first frame: from the start of the process until its window
#     is mapped and shows a drawn picture (median of the rounds);
#   - resident memory one second after the first frame;
#   - CPU share of one core over ten seconds while playing (pmSkreel: after
#     the first key, clock running, creatures stepping) and while nothing
#     changes (pmSkreel: after the creatures caught the hero; gnome-robots,
#     a turn-based game, waits for a move in both), with the X server's share
#     on the program's behalf beside it;
#   - key press to presented frame on pmSkreel: 200 presses, from the moment
#     the key went to the X server until the real display had presented the
#     picture that answers it (its frame log, PMSKREEL_FRAME_LOG), and how
#     often and how much it presented meanwhile;
#   - for reference, the bare window's memory with an OpenGL surface, and
#     its CPU share while it redraws a clock-sized field every frame.
#
#   bench/compare.sh [ROUNDS]      ROUNDS of start-up measurements, default 7
#
# BUILD_DIR chooses the build folder (default build-release).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-7}"
seconds=10
presses_per_game=10
games=20

"$root/scripts/deps.sh"
"$root/scripts/deps.sh" gnome-robots  # the peer measured against
peer=/usr/games/gnome-robots
# shellcheck source=bench/release_build.sh
. "$root/bench/release_build.sh"
release_build pmskreel first_frame_probe key_presser bare_sdl_window x_window_tool
probe="$build/bench/first_frame_probe"
presser="$build/bench/key_presser"
bare="$build/bench/bare_sdl_window"
closer="$build/tests/xvfb/x_window_tool"
game="$build/pmskreel"

work="$(mktemp -d)"
xvfb_pid=""
probe_pid=""
pid=""
cleanup() {
  local each
  for each in "$pid" "$probe_pid" "$xvfb_pid"; do
    [ -z "$each" ] || kill "$each" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# ---- A private X server: nothing else draws, the root is plain black ----
display=90
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -br -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
xdpyinfo >/dev/null 2>&1 || { echo "compare.sh: Xvfb did not start" >&2; exit 1; }

# ---- Measuring one process ----
# Nanoseconds of CPU the process's threads have used.
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f\n", sum }'
}
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# Share of one core, in per cent, that each of the processes used over the
# next $seconds seconds: "program server".
cpu_share() {
  local a0 x0 a1 x1
  a0=$(cpu_ns "$1")
  x0=$(cpu_ns "$xvfb_pid")
  sleep "$seconds"
  a1=$(cpu_ns "$1")
  x1=$(cpu_ns "$xvfb_pid")
  awk -v a=$((a1 - a0)) -v x=$((x1 - x0)) -v s="$seconds" \
    'BEGIN { printf "%.2f %.2f\n", 100 * a / (s * 1e9), 100 * x / (s * 1e9) }'
}

# Starts a program in the work folder under the probe; sets pid, window
# and frame_ms.
start() {
  local out="$work/probe.$RANDOM" line
  (cd "$work" && exec "$probe" "$@" >"$out" 2>&1) &
  probe_pid=$!
  for _ in $(seq 600); do
    line=$(grep '^pid ' "$out" 2>/dev/null || true)
    [ -n "$line" ] && break
    kill -0 "$probe_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$line" ] || { echo "compare.sh: $1 showed no window" >&2; cat "$out" >&2; exit 1; }
  pid=$(echo "$line" | awk '{ print $2 }')
  window=$(echo "$line" | awk '{ print $4 }')
  frame_ms=$(echo "$line" | awk '{ print $8 }')
}

# Closes the window as its close button would, and waits for the program.
stop() {
  "$closer" close "$window" >/dev/null 2>&1 || true
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill "$pid" 2>/dev/null || true
  wait "$probe_pid" 2>/dev/null || true
  pid=""
  probe_pid=""
}

# ---- pmSkreel's clock field, to tell play from a caught hero ----
clock_pixels() {
  import -window "$window" -crop 52x17+84+437 +repage rgb:- 2>/dev/null | md5sum
}
clock_runs() {
  local before
  before=$(clock_pixels)
  sleep 0.3
  [ "$before" != "$(clock_pixels)" ]
}
# Waits up to three minutes for the clock to stand still for four seconds
# (a won level's pause is three).
await_capture() {
  local still=0
  for _ in $(seq 180); do
    if clock_runs; then still=0; else still=$((still + 1)); fi
    [ "$still" -ge 4 ] && return 0
    sleep 0.7
  done
  return 1
}

declare -A first_frames rss
names=(pmskreel robots bare)
command_of() {
  case "$1" in
    pmskreel) echo "$game" ;;
    robots) echo "$peer" ;;
    bare) echo "$bare" ;;
  esac
}

# ---- A: start-up and memory, taking turns ----
echo "start-up: $rounds rounds" >&2
for round in $(seq "$rounds"); do
  for i in 0 1 2; do
    name=${names[$(((i + round) % 3))]}
    start "$(command_of "$name")"
    sleep 1
    first_frames[$name]+="$frame_ms "
    rss[$name]+="$(rss_kb "$pid") "
    stop
    sleep 0.5
  done
done
median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# ---- B: CPU while playing and while nothing changes ----
# A game whose creatures catch the hero within the ten seconds of play is
# measured again on a new board; the caught one serves for the idle figure.
echo "CPU: pmSkreel" >&2
pm_play="(caught within ${seconds} s on every try)"
pm_play_x="-"
pm_idle="(no capture in 3 min)"
pm_idle_x="-"
for attempt in 1 2 3 4 5; do
  start "$game"
  sleep 1
  "$presser" "$window" 1 >/dev/null
  sleep 0.5
  read -r play play_x < <(cpu_share "$pid")
  if clock_runs; then
    pm_play=$play
    pm_play_x=$play_x
    echo "waiting for the creatures to catch the hero" >&2
    await_capture || { stop; break; }
  fi
  read -r pm_idle pm_idle_x < <(cpu_share "$pid")
  stop
  [ "$pm_play_x" = "-" ] || break
  echo "caught during play (try $attempt); again on a new board" >&2
done

echo "CPU: gnome-robots" >&2
start "$peer"
sleep 1
"$presser" "$window" 1 >/dev/null
sleep 0.5
read -r robots_play robots_play_x < <(cpu_share "$pid")
read -r robots_idle robots_idle_x < <(cpu_share "$pid")
stop

echo "CPU: bare SDL2 window" >&2
start "$bare"
sleep 1.5
read -r bare_idle bare_idle_x < <(cpu_share "$pid")
stop
start "$bare" --clock
sleep 1
read -r bare_play bare_play_x < <(cpu_share "$pid")
stop
# What the shared-memory surface saves: the same window backed by OpenGL.
start "$bare" --opengl
sleep 1
bare_gl_rss=$(rss_kb "$pid")
stop

# ---- C: key press to presented frame ----
echo "latency: $games games of $presses_per_game presses" >&2
: >"$work/latency"
for g in $(seq "$games"); do
  log="$work/frames.$g"
  export PMSKREEL_FRAME_LOG="$log"
  start "$game"
  unset PMSKREEL_FRAME_LOG
  sleep 1.5
  "$presser" "$window" "$presses_per_game" "$g" >"$work/sends.$g"
  sleep 0.3
  stop
  # Each press: the first key the program read after it was sent, then the
  # first picture presented after that key; none before the next key means
  # nothing answered it.
  sort -n -k2 "$work/sends.$g" "$log" | awk '
    $1 == "send" { if (sent) unanswered++; sent = $2; read_key = 0; next }
    $1 == "key" && sent && !read_key { read_key = 1; next }
    $1 == "present" && read_key { print ($2 - sent) / 1000; sent = 0; read_key = 0 }
    END { if (sent) unanswered++; if (unanswered) print "unanswered", unanswered }' >>"$work/latency"
done
latency_stats=$(grep -v unanswered "$work/latency" | sort -n | awk '
  { v[NR] = $1; if ($1 <= 16.7) within++ }
  END {
    printf "%d %.2f %.2f %.2f %.2f %.1f\n", NR, rank(0.5), rank(0.9), rank(0.99), v[NR], 100 * within / NR
  }
  function rank(p, i) { i = int(p * NR); if (i < p * NR) i++; return v[i < 1 ? 1 : i] }')
unanswered=$(awk '$1 == "unanswered" { n += $2 } END { print n + 0 }' "$work/latency")
read -r l_count l_p50 l_p90 l_p99 l_max l_within <<<"$latency_stats"
# What the display sent the X server while the games ran: pictures a
# second, and the pixels of a typical one (each game's first, whole one
# aside).
presents_per_s=$(awk '$1 == "present" {
    if (!(FILENAME in first)) { first[FILENAME] = $2; next }
    n++; last[FILENAME] = $2
  }
  END { for (f in last) span += last[f] - first[f]; printf "%.0f\n", n / (span / 1e6) }' "$work"/frames.*)
pixels_per_present=$(awk '$1 == "present" { if (FILENAME in seen) print $5 * $6; seen[FILENAME] = 1 }' \
  "$work"/frames.* | median)

# ---- The table ----
pm_frame=$(echo "${first_frames[pmskreel]}" | median)
robots_frame=$(echo "${first_frames[robots]}" | median)
bare_frame=$(echo "${first_frames[bare]}" | median)
pm_rss=$(echo "${rss[pmskreel]}" | median)
robots_rss=$(echo "${rss[robots]}" | median)
bare_rss=$(echo "${rss[bare]}" | median)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a ~ /^[0-9.]+$/ && b > 0) printf "%.2f", a / b; else print "-" }'; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

echo
echo "Xvfb 1280x1024x24, $(nproc) cores, $(uptime | sed "s/.*load/load/"); start-up and memory: median of $rounds rounds"
echo
echo "| figure | pmSkreel | gnome-robots | pmSkreel / gnome-robots | bare SDL2 window |"
echo "| --- | --- | --- | --- | --- |"
printf "| start to first frame (ms) | %s | %s | %s | %s (pmSkreel %+.1f) |\n" "$pm_frame" "$robots_frame" \
  "$(ratio "$pm_frame" "$robots_frame")" "$bare_frame" "$(awk -v a="$pm_frame" -v b="$bare_frame" 'BEGIN { print a - b }')"
printf "| resident memory after start (MB) | %s | %s | %s | %s |\n" "$(mb "$pm_rss")" "$(mb "$robots_rss")" \
  "$(ratio "$pm_rss" "$robots_rss")" "$(mb "$bare_rss")"
printf "| CPU while playing (%% of one core) | %s | %s | %s | %s (clock field redrawn every frame) |\n" "$pm_play" \
  "$robots_play" "$(ratio "$pm_play" "$robots_play")" "$bare_play"
printf "| CPU while nothing changes (%% of one core) | %s | %s | %s | %s |\n" "$pm_idle" "$robots_idle" \
  "$(ratio "$pm_idle" "$robots_idle")" "$bare_idle"
printf "| X server CPU on its behalf, playing / idle (%%) | %s / %s | %s / %s | | %s / %s |\n" \
  "$pm_play_x" "$pm_idle_x" "$robots_play_x" "$robots_idle_x" "$bare_play_x" "$bare_idle_x"
echo
echo "the bare SDL2 window with an OpenGL surface instead: $(mb "$bare_gl_rss") MB resident"
echo "key press to presented frame, pmSkreel, $l_count presses answered ($unanswered unanswered):"
echo "median $l_p50 ms, 90% $l_p90 ms, 99% $l_p99 ms, slowest $l_max ms; $l_within% within 16.7 ms"
echo "pictures presented while playing: $presents_per_s a second, typically $pixels_per_present pixels each"
