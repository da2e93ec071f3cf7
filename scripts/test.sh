#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Builds and runs the whole test suite: the ordinary build (g++), the build
# without a real display (neither SDL2 nor X: the layers under the window,
# skreel-sim and their tests), the sanitizer build (clang, so that both
# compilers build every target), and the real-window tests (under Xvfb when
# no display is set), the browser page in headless Chromium; then checks the
# formatting of the sources.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
"$root/scripts/deps.sh"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPMSKREEL_WERROR=ON >/dev/null
cmake --build "$root/build" -j"$jobs"
cmake -S "$root" -B "$root/build-headless" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPMSKREEL_WERROR=ON \
  -DPMSKREEL_DISPLAYS=headless >/dev/null
cmake --build "$root/build-headless" -j"$jobs"
cmake -S "$root" -B "$root/build-asan" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DPMSKREEL_SANITIZE=ON -DPMSKREEL_WERROR=ON \
  -DPMSKREEL_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -j"$jobs"

# A test skips itself where a tool it needs is missing; this command has
# installed them all, so here a skipped test is a failed one.
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
no_skips() {
  ! grep -F '***Skipped' "$log" >&2 || {
    echo "FAIL: tests were skipped" >&2
    return 1
  }
}
run_suite() {
  local dir="$1"
  shift
  (cd "$dir" && ctest --output-on-failure -j"$jobs" "$@") | tee "$log" && no_skips
}

status=0
echo "== test suite" >&2
run_suite "$root/build" -LE xvfb || status=1
echo "== test suite, without a real display" >&2
run_suite "$root/build-headless" || status=1
echo "== test suite, sanitizer build" >&2
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" \
  run_suite "$root/build-asan" -LE 'xvfb|fuzz' || status=1
echo "== real-window tests" >&2
if [ -n "${DISPLAY:-}" ]; then
  run_suite "$root/build" -L xvfb || status=1
else
  xvfb-run -a -s "-screen 0 1024x768x24" \
    bash -c "cd '$root/build' && ctest --output-on-failure -L xvfb" | tee "$log" && no_skips || status=1
fi
echo "== browser page" >&2
"$root/tests/web/run.sh" || status=1
echo "== formatting" >&2
"$root/scripts/check-format.sh" || status=1
exit $status
