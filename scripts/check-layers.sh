#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Fails when an include crosses a layer the wrong way. The layers and what
# each may use are the table cmake/layers.txt: a file includes the headers
# of its own folder and of the folders its line names. The longest folder
# of the table that holds a file rules it; files in no folder of the table
# are not checked. `pm` names only the stand-in's public faces, `pm/*` all
# of it, `*` every folder of the table but the stand-in's internals.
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

pm_public="pm/pm.h pm/display.h pm/headless.h pm/resource.h pm/real_display.h pm/page.h"

# folder -> "folder/ use,use,..." for every line of the table, longest first.
declare -A uses
folders=()
while read -r folder _libraries used _built _rest; do
    uses[$folder]="$used"
    folders+=("$folder")
done < <(grep -v -E '^[[:space:]]*(#|$)' "$table")
mapfile -t folders < <(printf '%s\n' "${folders[@]}" | awk '{ print length, $0 }' | sort -rn | cut -d' ' -f2-)

# The folder of the table that rules a file, or nothing.
folder_of() {
    local folder
    for folder in "${folders[@]}"; do
        case "$1" in "$folder"/*) echo "$folder"; return ;; esac
    done
}

permitted() {  # HEADER FOLDER
    local header="$1" folder="$2" entry
    case "$header" in "$folder"/*) return 0 ;; esac
    local IFS=,
    for entry in ${uses[$folder]}; do
        case "$entry" in
            -) ;;
            pm)
                case " $pm_public " in *" $header "*) return 0 ;; esac ;;
            '*')
                case " $pm_public " in *" $header "*) return 0 ;; esac
                case "$header" in pm/*) ;; *) return 0 ;; esac ;;
            *)
                entry="${entry%/\*}"
                case "$header" in "$entry"/*) return 0 ;; esac ;;
        esac
    done
    return 1
}

status=0
while IFS= read -r file; do
    file="${file#./}"
    folder="$(folder_of "$file")"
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
