#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The README's map of the folders, made from the table of the layers
# (cmake/layers.txt): each folder, bottom up, with what it may use and what
# it holds.
#
# usage: layer-map.sh           prints the map
#        layer-map.sh --check   fails when README.md's map differs from it
#        layer-map.sh --write   writes it into README.md
set -euo pipefail
set -f  # the table's `*` and `pm/*` are words, not patterns
root="$(cd "$(dirname "$0")/.." && pwd)"

map() {
    local folder libraries used built rest use entry
    while read -r folder libraries used built rest; do
        use=""
        for entry in ${used//,/ }; do
            case "$entry" in
                -) entry="nothing" ;;
                pm) entry="pm's public faces" ;;
                'pm/*') entry="all of pm" ;;
                '*') entry="every other folder" ;;
            esac
            use="${use:+$use, }$entry"
        done
        # What it may use after the folder, folded as what it holds is.
        echo "may use $use" | fold -s -w 64 | sed -e 's/ *$//' -e "1s|^|$(printf '    %-11s ' "$folder")|" \
            -e '2,$s/^/                /'
        echo "${rest#| }" | fold -s -w 64 | sed -e 's/ *$//' -e 's/^/                /'
    done < <(grep -v -E '^[[:space:]]*(#|$)' "$root/cmake/layers.txt")
}

# The map stands in README.md between these two lines, a blank line inside
# each.
begin='<!-- layer map: scripts/layer-map.sh -->'
end='<!-- end of the layer map -->'
case "${1:-}" in
    "") map; exit 0 ;;
    --write)
        written="$(mktemp)"
        trap 'rm -f "$written"' EXIT
        map >"$written"
        sed -i -e "\|^$begin\$|,\|^$end\$|{ \|^$begin\$|{ p; a\\
" -e "r $written" -e "a\\
" -e "}; \|^$end\$|p; d }" "$root/README.md"
        exit 0 ;;
    --check) ;;
    *) echo "usage: layer-map.sh [--check | --write]" >&2; exit 2 ;;
esac
shown="$(sed -n "\|^$begin\$|,\|^$end\$|p" "$root/README.md" | sed -e '1d' -e '$d' -e '/^$/d')"
if [ "$shown" != "$(map)" ]; then
    echo "README.md's map of the layers differs from cmake/layers.txt; it should read:" >&2
    map >&2
    exit 1
fi
echo "layer map: README.md matches cmake/layers.txt" >&2
