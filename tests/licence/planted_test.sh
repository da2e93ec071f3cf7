#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The licence check on a small tree: each kind of source file without its
# SPDX lines is named, data and build output are not; --add gives each one
# its lines in its own comment syntax, after a "#!" line, an XML
# declaration or an HTML doctype, keeps the file's mode and changes nothing the second time.
set -euo pipefail
spdx="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

plant() {  # FILE FIRST-LINE
  mkdir -p "$(dirname "$tree/$1")"
  printf '%s\nbody\n' "$2" >"$tree/$1"
}
lines() {  # PREFIX SUFFIX
  printf '%sSPDX-FileCopyrightText: the pmSkreel developers%s\n%sSPDX-License-Identifier: MIT%s\n' "$1" "$2" "$1" "$2"
}

# file | first line | expected start after --add (\n between lines)
while IFS='|' read -r file first expected; do
  plant "$file" "$first"
  printf '%s\n' "$file" >>"$tree/.expected-missing"
  printf '%s|%s\n' "$file" "$expected" >>"$tree/.expected-starts"
done <<CASES
pm/window.cpp|// why|$(lines '// ' '' | paste -sd '#')#// why
pm/window.h|#pragma once|$(lines '// ' '' | paste -sd '#')##pragma once
scripts/run.sh|#!/usr/bin/env bash|#!/usr/bin/env bash#$(lines '# ' '' | paste -sd '#')
tools/CMakeLists.txt|add_library(x)|$(lines '# ' '' | paste -sd '#')#add_library(x)
cmake/Layers.cmake|function(f)|$(lines '# ' '' | paste -sd '#')#function(f)
resources/art/hero.txt|# The hero.|$(lines '# ' '' | paste -sd '#')## The hero.
packaging/game.6|.TH GAME 6|$(lines '.\" ' '' | paste -sd '#')#.TH GAME 6
packaging/game.desktop|[Desktop Entry]|$(lines '# ' '' | paste -sd '#')#[Desktop Entry]
packaging/game.metainfo.xml|<?xml version="1.0"?>|<?xml version="1.0"?>#$(lines '<!-- ' ' -->' | paste -sd '#')
debian/rules|#!/usr/bin/make -f|#!/usr/bin/make -f#$(lines '# ' '' | paste -sd '#')
page/records.js|var x = 1;|$(lines '// ' '' | paste -sd '#')#var x = 1;
tests/web/page_test.mjs|import fs from 'node:fs';|$(lines '// ' '' | paste -sd '#')#import fs from 'node:fs';
page/index.html|<!doctype html>|<!doctype html>#$(lines '<!-- ' ' -->' | paste -sd '#')
CASES
plant tools/launcher "#!/bin/sh"
chmod 755 "$tree/tools/launcher" "$tree/scripts/run.sh"
echo tools/launcher >>"$tree/.expected-missing"
# Already licensed, data, build output and documents: never named.
{ lines '// ' ''; echo 'int x;'; } >"$tree/pm/licensed.cpp"
plant fuzz/corpus/played "0 Ann"
plant build/generated.cpp "int y;"
plant build-asan/CMakeLists.txt "x"
plant README.md "# Game"
plant debian/changelog "game (1.00-1) unstable; urgency=medium"
plant tests/web/node_modules/lib/index.js "module.exports = 1;"

status=0
"$spdx" "$tree" 2>"$tree/.named" || status=$?
[ "$status" -eq 1 ] || fail "the check ended with $status on a tree with unlicensed files"
named=$(sed -n 's/^no licence lines: //p' "$tree/.named" | LC_ALL=C sort)
expected=$(LC_ALL=C sort "$tree/.expected-missing")
[ "$named" = "$expected" ] || fail "named files differ: $(diff <(echo "$expected") <(echo "$named") || true)"

"$spdx" --add "$tree" >/dev/null
"$spdx" "$tree" 2>"$tree/.named" || fail "after --add: $(cat "$tree/.named")"
while IFS='|' read -r file expected; do
  got=$(head -n 3 "$tree/$file" | paste -sd '#')
  [ "$got" = "$expected" ] || fail "$file starts '$got', not '$expected'"
  [ "$(tail -n 1 "$tree/$file")" = body ] || fail "$file lost its body"
done <"$tree/.expected-starts"
[ "$(head -n 1 "$tree/tools/launcher")" = "#!/bin/sh" ] || fail "the launcher's #! line is not first"
[ "$(stat -c %a "$tree/tools/launcher")" = 755 ] || fail "--add changed a script's mode"
[ "$(head -n 1 "$tree/fuzz/corpus/played")" = "0 Ann" ] || fail "--add changed test data"
[ "$(head -n 1 "$tree/build/generated.cpp")" = "int y;" ] || fail "--add changed build output"
[ "$(head -n 1 "$tree/tests/web/node_modules/lib/index.js")" = "module.exports = 1;" ] ||
  fail "--add changed an installed npm package"
before=$(cd "$tree" && find . -type f ! -name '.*' -exec md5sum {} + | LC_ALL=C sort)
added=$("$spdx" --add "$tree")
after=$(cd "$tree" && find . -type f ! -name '.*' -exec md5sum {} + | LC_ALL=C sort)
[ -z "$added" ] && [ "$before" = "$after" ] || fail "a second --add changed files: $added"
echo "licence check: all checks passed"
