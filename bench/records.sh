#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The records server's figures of the README: checks a second of one warm
# verifier (pinned to one core) for runs of a moment, a minute and an hour,
# then the tables over 1,000,000 stored runs in a PostgreSQL of its own and
# a loopback load of 200 clients for 60 s (a few minutes in all).
#
#   bench/records.sh [records_load OPTIONS]     e.g. --runs 100000 --seconds 10
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
# shellcheck source=bench/release_build.sh
. "$root/bench/release_build.sh"
release_build records_bench records_load pmskreel-records pmskreel-verify-worker
core=$(($(nproc) - 1))
echo "== records_bench"
taskset -c "$core" "$build/bench/records_bench"
echo "== records_load"
"$build/bench/records_load" "$@"
