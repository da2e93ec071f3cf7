#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Builds the optimised program and runs the benchmarks of its hot paths on
# the headless display: level generation, the creatures' turn and the
# checks, the hero's push, the timer tick and the full paint, the score
# file, the stand-in's own paint, and whole skreel-sim runs.
#
#   bench/run.sh [BENCHMARK OPTIONS]     e.g. --benchmark_filter=Tick
#
# BUILD_DIR chooses the build folder (default build-release).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" --test
# shellcheck source=bench/release_build.sh
. "$root/bench/release_build.sh"
benches=(world_bench game_bench scores_bench pm_bench sim_bench dialog_bench)
release_build "${benches[@]}"
# On one core throughout: a process that the scheduler moves between cores
# starts each move with cold caches, and the figures scatter by a third.
core=$(($(nproc) - 1))
for bench in "${benches[@]}"; do
  echo "== $bench"
  taskset -c "$core" "$build/bench/$bench" "$@"
done
