#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The real program measured side by side with a peer desktop game from
# Debian (gnome-robots) and with a bare SDL2 window, on a private Xvfb
# server, in one run. Every figure is taken over several rounds in which
# the programs take turns (A, B, C, A, B, C, ...), so that a machine busy
# with other work weighs on all of them alike, and is printed as the median
# with its spread, the least and the greatest of the rounds:
#
#   - start to first frame: from the start of the process until its window
#     is mapped and shows a drawn picture;
#   - resident memory one second after the first frame;
#   - CPU share of one core over SAMPLE_SECONDS, with the X server's share
#     during the same sample and the program's wake-ups a second (voluntary
#     and involuntary context switches of all its threads), in three states:
#     playing (pmSkreel: the first board in Ready, before any key, its clock
#     running and its creatures waiting, so that no capture can cut the
#     sample short; the bare window redrawing a clock-sized field every
#     frame), the same with the window unmapped, as when minimised, and
#     nothing moving (pmSkreel: a known board whose creatures catch the
#     hero a second after the first key; the bare window drawn once);
#     gnome-robots, a turn-based game, waits for a move in all three;
#   - key press to drawn frame on pmSkreel, LATENCY_GAMES games of ten
#     presses on a known board: from outside (bench/key_to_frame_probe, the
#     X server's time of the press and of the window's next damage on the
#     board), and the program's own report of the same presses, from the
#     key it read to the picture it presented (PMSKREEL_FRAME_LOG).
#
#   bench/compare.sh
#   ROUNDS=5 SAMPLE_SECONDS=5 LATENCY_GAMES=5 bench/compare.sh   a short run
#
# ROUNDS (default 5), SAMPLE_SECONDS (default 10; not SECONDS, which bash
# keeps for itself), LATENCY_GAMES (default 20); BUILD_DIR chooses the build
# folder (default build-release), JOBS the build's parallel jobs. The table
# goes to standard output in the README's form, progress to standard error.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${ROUNDS:-5}"
seconds="${SAMPLE_SECONDS:-10}"
games="${LATENCY_GAMES:-20}"
presses_per_game=10
for setting in "ROUNDS=$rounds" "SAMPLE_SECONDS=$seconds" "LATENCY_GAMES=$games"; do
  [[ "${setting#*=}" =~ ^[1-9][0-9]*$ ]] || { echo "compare.sh: $setting is not a whole number above 0" >&2; exit 2; }
done
load_before="$(uptime | sed 's/.*load/load/')"

"$root/scripts/deps.sh" --test
"$root/scripts/deps.sh" gnome-robots  # the peer measured against
peer=/usr/games/gnome-robots
# shellcheck source=bench/release_build.sh
. "$root/bench/release_build.sh"
release_build pmskreel first_frame_probe key_to_frame_probe bare_sdl_window summarise x_window_tool \
  skreel_calendar
probe="$build/bench/first_frame_probe"
presser="$build/bench/key_to_frame_probe"
bare="$build/bench/bare_sdl_window"
summarise="$build/bench/summarise"
closer="$build/tests/xvfb/x_window_tool"
calendar_shim="$build/tests/reliability/libskreel_calendar.so"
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
# shellcheck source=bench/process_counters.sh
. "$root/bench/process_counters.sh"
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# Over the next $seconds seconds: the share of one core, in per cent, that
# the process and the X server used, and the process's wake-ups a second.
sample() {
  local a0 x0 w0 a1 x1 w1
  a0=$(cpu_ns "$1")
  x0=$(cpu_ns "$xvfb_pid")
  w0=$(switches "$1")
  sleep "$seconds"
  a1=$(cpu_ns "$1")
  x1=$(cpu_ns "$xvfb_pid")
  w1=$(switches "$1")
  awk -v a=$((a1 - a0)) -v x=$((x1 - x0)) -v w=$((w1 - w0)) -v s="$seconds" \
    'BEGIN { printf "%.3f %.3f %.1f\n", 100 * a / (s * 1e9), 100 * x / (s * 1e9), w / s }'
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

# pmSkreel on the first board of a known calendar second.
start_on_board() {  # second, then any more VARIABLE=VALUE for it
  start env LD_PRELOAD="$calendar_shim" SKREEL_CALENDAR="$1" "${@:2}" "$game"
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

hide() { xdotool windowunmap --sync "$window"; }

# ---- pmSkreel's clock field, to tell a running game from a still one ----
clock_pixels() {
  import -window "$window" -crop 52x17+84+437 +repage rgb:- 2>/dev/null | md5sum
}
clock_runs() {
  local before
  before=$(clock_pixels)
  sleep 0.3
  [ "$before" != "$(clock_pixels)" ]
}
# Waits up to ten seconds for the clock to stand still twice running.
await_still() {
  local still=0
  for _ in $(seq 25); do
    if clock_runs; then still=0; else still=$((still + 1)); fi
    [ "$still" -ge 2 ] && return 0
  done
  return 1
}

# The Beginner boards of two calendar seconds: on 1032 a creature catches
# the hero at its first step, 1.2 s after the first key; on 2000 the hero
# steps left and back freely and nothing comes near it for seconds.
capture_board=1032
free_board=2000
# The board's rows of the window, below the menu bar and above the status
# line with the clock.
board_area=0,20,593,416

command_of() {
  case "$1" in
    pmskreel) echo "$game" ;;
    robots) echo "$peer" ;;
    bare) echo "$bare" ;;
  esac
}

# ---- A: start-up and memory, taking turns ----
declare -A first_frames rss
names=(pmskreel robots bare)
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

# ---- B: CPU, X server and wake-ups, taking turns ----
# One unit is one program in one state; each round runs every unit once,
# starting one further along than the round before.
declare -A cpu xcpu wakes missed
units=(pm_playing pm_hidden pm_caught robots robots_hidden bare_clock bare_clock_hidden bare_still)
measure() {  # unit
  case "$1" in
    pm_playing | pm_hidden)
      start "$game"
      sleep 1
      clock_runs || return 1
      [ "$1" = pm_playing ] || hide
      ;;
    pm_caught)
      start_on_board "$capture_board"
      sleep 1
      "$presser" "$window" 1 >/dev/null
      sleep 1.5
      await_still || return 1
      ;;
    robots | robots_hidden)
      start "$peer"
      [ "$1" = robots ] || hide
      ;;
    bare_clock | bare_clock_hidden)
      start "$bare" --clock
      [ "$1" = bare_clock ] || hide
      ;;
    bare_still) start "$bare" ;;
  esac
  sleep 1
  read -r c x w < <(sample "$pid")
  cpu[$1]+="$c "
  xcpu[$1]+="$x "
  wakes[$1]+="$w "
}
echo "CPU: $rounds rounds of ${#units[@]} samples of $seconds s" >&2
for round in $(seq "$rounds"); do
  echo "  round $round of $rounds" >&2
  for i in $(seq 0 $((${#units[@]} - 1))); do
    unit=${units[$(((i + round) % ${#units[@]}))]}
    if ! measure "$unit"; then
      missed[$unit]=$((${missed[$unit]:-0} + 1))
      echo "  $unit: not in the state it is measured in; this round left out" >&2
    fi
    stop
    sleep 0.5
  done
done

# ---- C: key press to drawn frame, from outside and as the program says ----
echo "latency: $games games of $presses_per_game presses" >&2
for g in $(seq "$games"); do
  log="$work/frames.$g"
  start_on_board "$free_board" PMSKREEL_FRAME_LOG="$log"
  sleep 1.5
  "$presser" --watch "$board_area" "$window" "$presses_per_game" "$g" >"$work/presses.$g"
  sleep 0.3
  stop
  # Each press: the first key the program read after it was sent, then the
  # first picture presented after that key; none before the next press
  # means nothing answered it.
  grep '^send ' "$work/presses.$g" | sort -n -k2 - "$log" | awk '
    $1 == "send" { if (sent) unanswered++; sent = $2; read_key = 0; next }
    $1 == "key" && sent && !read_key { read_key = 1; next }
    $1 == "present" && read_key { print ($2 - sent) / 1000; sent = 0; read_key = 0 }
    END { if (sent) unanswered++; if (unanswered) print "unanswered", unanswered }' >>"$work/own"
done
cat "$work"/presses.* >"$work/outside"
# What the display sent the X server while the games ran: pictures a
# second, and the pixels of a typical one (each game's first, whole one
# aside).
presents_per_s=$(awk '$1 == "present" {
    if (!(FILENAME in first)) { first[FILENAME] = $2; next }
    n++; last[FILENAME] = $2
  }
  END { for (f in last) span += last[f] - first[f]; printf "%.0f\n", n / (span / 1e6) }' "$work"/frames.*)
pixels_per_present=$(awk '$1 == "present" { if (FILENAME in seen) print $5 * $6; seen[FILENAME] = 1 }' \
  "$work"/frames.* | "$summarise" | awk '{ print $2 }')

# What the shared-memory surface saves: the bare window backed by OpenGL.
start "$bare" --opengl
sleep 1
bare_gl_rss=$(rss_kb "$pid")
stop

# ---- The table ----
# "median (least–greatest)" of the numbers given, to the decimals asked.
figure() {  # decimals, then the numbers
  local decimals="$1"
  shift
  echo "$*" | tr ' ' '\n' | grep . | "$summarise" | awk -v d="$decimals" '
    $1 == 0 { print "-"; exit }
    { f = "%." d "f"; printf f " (" f "–" f ")\n", $2, $3, $4 }'
}
# The same, over the rounds of a unit, with the rounds it missed.
unit_figure() {  # table (cpu, xcpu or wakes), unit, decimals
  local -n table="$1"
  local text
  text=$(figure "$3" "${table[$2]:-}")
  [ -z "${missed[$2]:-}" ] || text+=" ($((rounds - missed[$2])) of $rounds rounds)"
  echo "$text"
}
mb() { awk '{ for (i = 1; i <= NF; i++) printf "%.1f ", $i / 1024 }'; }
# Latencies in ms: "median (least–greatest), 99 % within P".
latency_figure() {  # decimals
  "$summarise" | awk -v d="$1" '$1 == 0 { print "-"; exit }
    { f = "%." d "f"; printf f " (" f "–" f "), 99 %% within " f "\n", $2, $3, $4, $6 }'
}
# The server counts whole milliseconds.
outside_server=$(awk '$1 == "answer" { print $2 }' "$work/outside" | latency_figure 1)
outside_client=$(awk '$1 == "answer" { print $3 / 1000 }' "$work/outside" | latency_figure 2)
outside_unanswered=$(grep -c '^unanswered$' "$work/outside" || true)
own=$(grep -v unanswered "$work/own" | latency_figure 2)
own_unanswered=$(awk '$1 == "unanswered" { n += $2 } END { print n + 0 }' "$work/own")
load_after="$(uptime | sed 's/.*load/load/')"

row() { printf '| %s | %s | %s | %s |\n' "$@"; }
echo
echo "Xvfb 1280x1024x24, $(nproc) cores; before the run $load_before, after it $load_after;"
echo "$rounds rounds, CPU samples of $seconds s; $games games of $presses_per_game presses"
echo
row figure pmSkreel gnome-robots "bare SDL2 window"
row --- --- --- ---
row "start to first frame (ms)" "$(figure 1 "${first_frames[pmskreel]}")" \
  "$(figure 1 "${first_frames[robots]}")" "$(figure 1 "${first_frames[bare]}")"
row "resident memory after start (MB)" "$(figure 1 "$(echo "${rss[pmskreel]}" | mb)")" \
  "$(figure 1 "$(echo "${rss[robots]}" | mb)")" "$(figure 1 "$(echo "${rss[bare]}" | mb)")"
state_rows() {  # state name, then the units of pmSkreel, gnome-robots, the bare window
  row "CPU $1 (% of one core)" "$(unit_figure cpu "$2" 2)" "$(unit_figure cpu "$3" 2)" \
    "$(unit_figure cpu "$4" 2)"
  row "X server's CPU meanwhile (%)" "$(unit_figure xcpu "$2" 2)" "$(unit_figure xcpu "$3" 2)" \
    "$(unit_figure xcpu "$4" 2)"
  row "wake-ups a second meanwhile" "$(unit_figure wakes "$2" 0)" "$(unit_figure wakes "$3" 0)" \
    "$(unit_figure wakes "$4" 0)"
}
state_rows "playing, visible" pm_playing robots bare_clock
state_rows "playing, unmapped" pm_hidden robots_hidden bare_clock_hidden
state_rows "after capture, nothing moves" pm_caught robots bare_still
row "key to frame from outside, X server's times (ms)" "$outside_server" "" ""
row "the same, as the probe's client saw it (ms)" "$outside_client" "" ""
row "key to frame, the program's own frame log (ms)" "$own" "" ""
echo
echo "gnome-robots waits for a move in every state; the bare window redraws a clock-sized field"
echo "every frame while \"playing\" and is drawn once \"after capture\"."
echo "the bare SDL2 window with an OpenGL surface instead: $(echo "$bare_gl_rss" | mb)MB resident"
echo "pictures presented while playing: $presents_per_s a second, typically $pixels_per_present pixels each"
echo "unanswered presses: $outside_unanswered from outside, $own_unanswered in the frame log"
