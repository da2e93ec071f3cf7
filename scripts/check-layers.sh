#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Fails when an include crosses a layer the wrong way. The layers, bottom up:
#
#   pm                      the window-system stand-in
#   replay                  recording and playing games at the display's edge
#   world, resources        the game world; the program's resources
#   scores                  score tables and dialogs (uses the resource ids)
#   shell/base              the connection, the window base and its binding
#   game                    the game window
#   shell                   the program from start to end
#   tools, tests, bench, fuzz, packaging   what drives and checks the program
#
# A folder includes its own headers and those of the layers below it. Outside
# pm/ only the stand-in's public faces are seen; its own tests see the rest.
# tools/art is a build-time tool on its own and includes nothing of the game.
#
# usage: check-layers.sh [ROOT]   (ROOT: the project's root, by default this
# script's checkout)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

pm_public="pm/pm.h pm/display.h pm/headless.h pm/resource.h pm/page.h"

# The folders a folder may include from; the longest matching folder rules.
allowed_for() {
    case "$1" in
        pm/*) echo "pm/" ;;
        replay/*) echo "pm-public replay/" ;;
        world/*) echo "pm-public world/" ;;
        resources/*) echo "pm-public resources/" ;;
        scores/*) echo "pm-public resources/ scores/" ;;
        shell/base/*) echo "pm-public shell/base/" ;;
        game/*) echo "pm-public world/ resources/ scores/ shell/base/ game/" ;;
        shell/*) echo "pm-public replay/ world/ resources/ scores/ shell/base/ game/ shell/" ;;
        tools/art/*) echo "tools/art/" ;;
        tests/pm/*) echo "pm/ tests/" ;;
        tools/* | tests/* | bench/* | fuzz/* | packaging/*) echo "pm-public any" ;;
        *) echo "" ;;
    esac
}

permitted() {
    local header="$1" allowed="$2" entry
    for entry in $allowed; do
        case "$entry" in
            pm-public)
                case " $pm_public " in *" $header "*) return 0 ;; esac ;;
            any)
                case "$header" in pm/*) ;; *) return 0 ;; esac ;;
            *)
                case "$header" in "$entry"*) return 0 ;; esac ;;
        esac
    done
    return 1
}

status=0
while IFS= read -r file; do
    file="${file#./}"
    allowed="$(allowed_for "$file")"
    [ -n "$allowed" ] || continue
    # Only includes that name a folder: a bare "x.h" is the file's neighbour.
    while IFS=: read -r line header; do
        if ! permitted "$header" "$allowed"; then
            echo "$file:$line: includes \"$header\" across the layers" >&2
            status=1
        fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/[^"]*"' "$file" |
             sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
done < <(find pm replay world resources scores game shell tools tests bench fuzz packaging \
              \( -name '*.h' -o -name '*.cpp' \) -type f 2>/dev/null | sort)
if [ $status -eq 0 ]; then echo "layers: every include goes down" >&2; fi
exit $status
