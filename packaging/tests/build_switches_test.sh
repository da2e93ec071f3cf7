#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The switches a packager drives: without the tests, neither GoogleTest nor
# Google Benchmark is looked for; with them, missing benchmarks are skipped
# with a message unless PMSKREEL_BENCH=ON insists. The packages are hidden
# from find_package, as on a machine without them.
#
#   build_switches_test.sh SOURCE_DIR WORK_DIR [CMAKE_GENERATOR]
set -euo pipefail
source_dir="$1"
work="$2"
generator="${3:-}"
rm -rf "$work"
mkdir -p "$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The target graph of every build configured here, for the install check.
query() { mkdir -p "$work/$1/.cmake/api/v1/query" && : >"$work/$1/.cmake/api/v1/query/codemodel-v2"; }
hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
configure() {  # name, then the options; leaves the output in WORK/name.log
  local name="$1"
  shift
  local gen=()
  [ -z "$generator" ] || gen=(-G "$generator")
  query "$name"
  cmake -S "$source_dir" -B "$work/$name" "${gen[@]}" "$@" >"$work/$name.log" 2>&1
}
targets() { cmake --build "$work/$1" --target help; }

# name | expected outcome | options
while IFS='|' read -r name outcome options; do
  read -r -a opts <<<"$options"
  status=0
  configure "$name" "${hidden[@]}" "${opts[@]}" || status=$?
  case "$outcome" in
    ok) [ "$status" -eq 0 ] || fail "$name: configure failed: $(tail -n 20 "$work/$name.log")" ;;
    refused) [ "$status" -ne 0 ] || fail "$name: configure took options it cannot honour" ;;
  esac
done <<'CASES'
no_tests|ok|-DBUILD_TESTING=OFF
no_tests_bench_auto|ok|-DBUILD_TESTING=OFF -DPMSKREEL_BENCH=AUTO
tests_without_gtest|refused|-DBUILD_TESTING=ON
bench_forced|refused|-DBUILD_TESTING=OFF -DPMSKREEL_BENCH=ON
bench_bad_value|refused|-DBUILD_TESTING=OFF -DPMSKREEL_BENCH=maybe
world_missing|ok|-DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON
world_forced_missing|refused|-DBUILD_TESTING=OFF -DPMSKREEL_WORLD=ON -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON
world_bad_value|refused|-DBUILD_TESTING=OFF -DPMSKREEL_WORLD=maybe
CASES

# Without the tests: the game and what it installs, and no test of any kind.
list="$(targets no_tests)"
for target in pmskreel skreel-mkicon desktop_files; do
  grep -q "\\b$target\\b" <<<"$list" || fail "without the tests the target $target is missing"
done
for target in support_tests game_tests pm_bench score_file_fuzzer replay_file_fuzzer; do
  ! grep -q "\\b$target\\b" <<<"$list" || fail "without the tests the target $target is still built"
done
[ ! -e "$work/no_tests/CTestTestfile.cmake" ] || fail "without the tests ctest still finds tests"
# Building the game alone builds what its install needs.
cmake -DBUILD_DIR="$work/no_tests" -DGAME=pmskreel -DNEEDED=desktop_files \
  -P "$(dirname "$0")/game_builds_its_install.cmake" || fail "the game's install is not built with it"
grep -q "BUILD_TESTING" "$work/bench_forced.log" ||
  fail "forcing the benchmarks without the tests does not say why it fails"
grep -q "PMSKREEL_BENCH is AUTO, ON or OFF" "$work/bench_bad_value.log" ||
  fail "a wrong PMSKREEL_BENCH is not named"
# The game without its world records client: built, and said so.
grep -q "built without its world records client" "$work/world_missing.log" ||
  fail "a game built without its world records client does not say so"
grep -q "\\bpmskreel\\b" <<<"$(targets world_missing)" || fail "without nlohmann-json the game is missing"
grep -q "PMSKREEL_WORLD is AUTO, ON or OFF" "$work/world_bad_value.log" ||
  fail "a wrong PMSKREEL_WORLD is not named"

# With the tests and GoogleTest but no Google Benchmark: skipped, and said so.
configure bench_missing -DBUILD_TESTING=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON ||
  fail "without Google Benchmark the configure failed: $(tail -n 20 "$work/bench_missing.log")"
grep -q "Google Benchmark not found: the benchmarks are skipped" "$work/bench_missing.log" ||
  fail "missing benchmarks are skipped without a message"
list="$(targets bench_missing)"
grep -q "\\bgame_tests\\b" <<<"$list" || fail "without Google Benchmark the tests are missing"
! grep -q "\\bpm_bench\\b" <<<"$list" || fail "without Google Benchmark the benchmarks are still built"
configure bench_forced_missing -DBUILD_TESTING=ON -DPMSKREEL_BENCH=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON &&
  fail "PMSKREEL_BENCH=ON configured without Google Benchmark"
echo "build switches: all checks passed"
