#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Every source file starts with its licence, in the file's own comment
# syntax, right after a "#!" line:
#
#   SPDX-FileCopyrightText: the pmSkreel developers
#   SPDX-License-Identifier: MIT
#
#   scripts/spdx.sh [ROOT]         names each source file without the lines
#                                  and fails if there is one
#   scripts/spdx.sh --add [ROOT]   puts the lines into each such file
#
# Source files: code, build files, scripts (skreel-sim's too), the art
# grids and what the install carries (menu entry, man pages, metainfo).
# Data that the tests read byte for byte (fuzz/corpus/), the build
# folders, the README and LICENSE itself are not.
set -euo pipefail
add=false
if [ "${1:-}" = --add ]; then
  add=true
  shift
fi
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
copyright="SPDX-FileCopyrightText: the pmSkreel developers"
licence="SPDX-License-Identifier: MIT"

# The comment that carries a line in FILE: prefix and suffix, tab-separated.
comment_for() {
  case "$1" in
    *.cpp | *.h | *.js | *.mjs) printf '// \t' ;;
    *.6) printf '.\\" \t' ;;
    *.xml | *.xml.in | *.html) printf '<!-- \t-->' ;;
    *) printf '# \t' ;;
  esac
}

source_files() {
  (cd "$root" && find . \( -path ./.git -o -path './build*' -o -path ./fuzz/corpus \
    -o -path ./debian/.debhelper -o -path ./obj-\* -o -path ./debian/pmskreel -o -name node_modules \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.cmake' -o -name '*.txt' \
    -o -name '*.supp' -o -name '*.desktop' -o -name '*.desktop.in' -o -name '*.6' -o -name '*.xml' \
    -o -name '*.xml.in' -o -name '*.js' -o -name '*.mjs' -o -name '*.html' -o -name '*.skreel' -o -name rules -o -perm -u+x \) -print | sed 's|^\./||' | LC_ALL=C sort)
}

# The first lines of FILE hold both, past a "#!" line, an XML declaration or
# an HTML doctype.
has_lines() {
  head -n 4 "$1" | grep -qF "$copyright" && head -n 4 "$1" | grep -qF "$licence"
}

add_lines() {
  local file="$1" prefix suffix first=""
  IFS=$'\t' read -r prefix suffix <<<"$(comment_for "$file")"
  local tmp="$file.spdx"
  {
    IFS= read -r first <"$file" || true
    case "$first" in
      '#!'* | '<?xml'* | '<!DOCTYPE'* | '<!doctype'*) printf '%s\n' "$first" ;;
      *) first="" ;;
    esac
    printf '%s%s%s\n%s%s%s\n' "$prefix" "$copyright" "${suffix:+ $suffix}" "$prefix" "$licence" "${suffix:+ $suffix}"
    if [ -n "$first" ]; then tail -n +2 "$file"; else cat "$file"; fi
  } >"$tmp"
  chmod --reference="$file" "$tmp"
  mv "$tmp" "$file"
}

missing=0
while IFS= read -r file; do
  has_lines "$root/$file" && continue
  if $add; then
    add_lines "$root/$file"
    echo "added: $file"
  else
    echo "no licence lines: $file" >&2
    missing=1
  fi
done < <(source_files)
exit $missing
