#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Fails when a C++ source differs from what clang-format makes of it under
# .clang-format; `--fix` rewrites the files. The sources are kept in the
# one form that the clang-format of Debian 12 (14) and of Debian 13 (19)
# both make, so either checks them; where the two differ on a construct,
# the code is written the way both agree on (`T x = {};`, not `T x {};`).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
formatter="${CLANG_FORMAT:-clang-format}"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    "$formatter" -i "${files[@]}"
    exit 0
fi
if ! "$formatter" --dry-run --Werror "${files[@]}"; then
    echo "format: run scripts/check-format.sh --fix" >&2
    exit 1
fi
echo "format: every source as clang-format makes it" >&2
