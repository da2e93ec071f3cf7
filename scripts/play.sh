#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Builds pmSkreel and starts it in the current directory, where it keeps
# its score file pmSkreel.Scr.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
# Playing needs no tests: they, and what they need, come with scripts/test.sh.
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build" --target pmskreel -j"$(nproc)"
exec "$root/build/pmskreel"
