#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Fails when an include crosses a layer the wrong way. The layers and what
# each may use are the table cmake/layers.txt: a file includes the headers
# of its own folder and of the folders its line names. The longest folder
# of the table that holds a file rules it; files in no folder of the table
# are not checked. `pm` names only the stand-in's public faces (the headers
# directly in pm/), `pm/*` all of it, `*` every folder of the table but the
# stand-in's internals. A folder may use only folders on lines above its
# own, so the table itself cannot hold a loop.
#
# usage: check-layers.sh [ROOT]   (ROOT: the project's root, by default this
# script's checkout; its cmake/layers.txt is the table)
set -euo pipefail
set -f  # the table's `*` and `pm/*` are words, not patterns
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
table=cmake/layers.txt
if [ ! -f "$table" ]; then
    echo "check-layers: no table of the layers at $root/$table" >&2
    exit 2
fi

# folder -> "folder/ use,use,..." for every line of the table, longest first.
declare -A uses
folders=()
status=0
while read -r folder _libraries used _built _rest; do
    for entry in ${used//,/ }; do
        case "$entry" in -|'pm/*'|'*') continue ;; esac
        if [ -z "${uses[$entry]+above}" ]; then
            echo "$table: $folder uses $entry, which is not a folder above it" >&2
            status=1
        fi
    done
    uses[$folder]="$used"
    folders+=("$folder")
done < <(grep -v -E '^[[:space:]]*(#|$)' "$table")
mapfile -t folders < <(printf '%s\n' "${folders[@]}" | awk '{ print length, $0 }' | sort -rn | cut -d' ' -f2-)

# Sets `ruler` to the folder of the table that rules a file, or nothing;
# without a subshell, as it runs for every include.
rule() {
    local folder
    ruler=""
    for folder in "${folders[@]}"; do
        case "$1" in "$folder"/*) ruler="$folder"; return ;; esac
    done
}

public_face() {  # HEADER
    case "$1" in pm/*/*) return 1 ;; pm/*.h) return 0 ;; *) return 1 ;; esac
}

permitted() {  # HEADER FOLDER
    local header="$1" folder="$2" entry ruler
    # A folder's own headers, but not those of a folder inside it: those
    # are a layer of their own (pm/core inside pm, app/records inside app).
    rule "$header"
    [ "$ruler" = "$folder" ] && return 0
    local IFS=,
    for entry in ${uses[$folder]}; do
        case "$entry" in
            -) ;;
            pm)
                public_face "$header" && return 0 ;;
            '*')
                public_face "$header" && return 0
                case "$header" in pm/*) ;; *) return 0 ;; esac ;;
            'pm/*')
                case "$header" in pm/*) return 0 ;; esac ;;
            *)
                [ "$ruler" = "$entry" ] && return 0 ;;
        esac
    done
    return 1
}

while IFS= read -r file; do
    file="${file#./}"
    rule "$file"
    folder="$ruler"
    [ -n "$folder" ] || continue
    # Only includes that name a folder: a bare "x.h" is the file's neighbour.
    while IFS=: read -r line header; do
        if ! permitted "$header" "$folder"; then
            echo "$file:$line: includes \"$header\" across the layers" >&2
            status=1
        fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/[^"]*"' "$file" |
             sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
done < <(for folder in "${folders[@]}"; do [ -d "$folder" ] && echo "$folder"; done |
         xargs -r -I{} find {} \( -name '*.h' -o -name '*.cpp' \) -type f | sort -u)
if [ $status -eq 0 ]; then echo "layers: every include goes down" >&2; fi
exit $status
