#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Builds pmSkreel and starts it in the current directory, where it keeps
# its score file pmSkreel.Scr.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target pmskreel -j"$(nproc)"
exec "$root/build/pmskreel"
