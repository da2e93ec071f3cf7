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
"$root/scripts/deps.sh" --test

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DPMSKREEL_WERROR=ON -DPMSKREEL_RECORDS=ON -DPMSKREEL_WORLD=ON >/dev/null
cmake --build "$root/build" -j"$jobs"
cmake -S "$root" -B "$root/build-headless" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPMSKREEL_WERROR=ON \
  -DPMSKREEL_DISPLAYS=headless -DPMSKREEL_RECORDS=ON -DPMSKREEL_WORLD=ON >/dev/null
cmake --build "$root/build-headless" -j"$jobs"
cmake -S "$root" -B "$root/build-asan" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DPMSKREEL_SANITIZE=ON -DPMSKREEL_WERROR=ON \
  -DPMSKREEL_BENCH=OFF -DPMSKREEL_RECORDS=ON -DPMSKREEL_WORLD=ON >/dev/null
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

# The sanitizers' settings, for the sanitizer build (the others ignore them).
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
# The tests that make files of another user need root: for a user who is
# not, they run apart, under sudo (as scripts/deps.sh installs), and the
# rest as the user.
root_only='ScoreFilePermissions'
apart=()
[ "$(id -u)" -eq 0 ] || apart=(-E "^$root_only\\.")
run_as_root() {  # the build
  [ "$(id -u)" -ne 0 ] || return 0
  echo "== as root: $root_only" >&2
  sudo --preserve-env=ASAN_OPTIONS,UBSAN_OPTIONS,LSAN_OPTIONS \
    "$1/tests/scores/scores_tests" --gtest_filter="$root_only.*" | tee "$log" &&
    ! grep -F '[  SKIPPED ]' "$log" >&2
}

status=0
echo "== test suite" >&2
run_suite "$root/build" -LE xvfb "${apart[@]}" || status=1
run_as_root "$root/build" || status=1
echo "== test suite, without a real display" >&2
run_suite "$root/build-headless" "${apart[@]}" || status=1
run_as_root "$root/build-headless" || status=1
echo "== test suite, sanitizer build" >&2
run_suite "$root/build-asan" -LE 'xvfb|fuzz|wayland' "${apart[@]}" || status=1
run_as_root "$root/build-asan" || status=1
echo "== real-window tests" >&2
if [ -n "${DISPLAY:-}" ]; then
  run_suite "$root/build" -L xvfb || status=1
else
  "$root/tests/xvfb/with_xvfb.sh" 1024x768x24 \
    bash -c "cd '$root/build' && ctest --output-on-failure -L xvfb" | tee "$log" && no_skips || status=1
fi
echo "== browser page" >&2
"$root/tests/web/run.sh" || status=1
echo "== formatting" >&2
"$root/scripts/check-format.sh" || status=1
exit $status
