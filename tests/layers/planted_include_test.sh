#!/usr/bin/env bash
# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The layer check on a small tree with the project's table of the layers:
# clean, then with one wrong-way include of each kind planted; each must be
# caught and named, and nothing else. Then the table itself changed: the
# check follows it.
set -euo pipefail
check="$1"
table="$(dirname "$check")/../cmake/layers.txt"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/cmake"
cp "$table" "$tree/cmake/layers.txt"

plant() {  # FILE INCLUDE...
    local file="$tree/$1"
    shift
    mkdir -p "$(dirname "$file")"
    for header in "$@"; do echo "#include \"$header\"" >>"$file"; done
}

plant pm/core/session.h "pm/pm.h" "pm/core/surface.h"
plant pm/display.h "pm/pm.h"
plant pm/dialogs/message_box.cpp "pm/controls/look.h" "pm/menus/bar.h" "pm/core/session.h"
plant pm/queue/anchor.cpp "pm/dialogs/dialog_window.h" "pm/controls/classes.h"
plant pm/headless/headless_display.cpp "pm/windows/compositor.h" "pm/headless.h"
plant world/PlayChar.cpp "world/PlayChar.h" "pm/pm.h"
plant scores/Scores.cpp "scores/Scores.h" "resources/ids.h" "pm/resource.h"
plant replay/recorder.cpp "replay/recorder.h" "scores/ScoreFile.h" "pm/display.h"
plant game/Lifecycle.cpp "game/MainWindow.h" "game/Main.h" "world/Skreel.h"
plant app/Program.cpp "game/MainWindow.h" "app/Program.h" "replay/recorder.h"
plant tests/pm/queue_test.cpp "pm/core/session.h" "tests/support/TempFolder.h"
plant tools/sim/script.cpp "game/MainWindow.h" "pm/headless.h" "local.h"
if ! "$check" "$tree" 2>"$tree/clean.log"; then
    echo "a clean tree was refused:" >&2
    cat "$tree/clean.log" >&2
    exit 1
fi

expect_refused() {  # FILE INCLUDE
    local log="$tree/refused.log"
    plant "$1" "$2"
    if "$check" "$tree" 2>"$log"; then
        echo "not caught: $1 including $2" >&2
        exit 1
    fi
    if ! grep -q "^$1:[0-9]*: includes \"$2\"" "$log" || [ "$(wc -l <"$log")" -ne 1 ]; then
        echo "wrong report for $1 including $2:" >&2
        cat "$log" >&2
        exit 1
    fi
    sed -i '$d' "$tree/$1"  # take the planted line out again
}

expect_refused world/PlayChar.cpp "game/MainWindow.h"
expect_refused world/PlayChar.cpp "resources/ids.h"
expect_refused scores/Scores.cpp "app/Program.h"
expect_refused pm/core/session.h "world/PlayChar.h"
expect_refused replay/recorder.cpp "game/MainWindow.h"
expect_refused game/Lifecycle.cpp "app/Program.h"
expect_refused app/Program.cpp "tools/sim/script.h"
expect_refused tools/sim/script.cpp "pm/core/session.h"
expect_refused tests/game/fixture.cpp "pm/core/surface.h"
expect_refused replay/recorder.cpp "app/Program.h"
# Inside the stand-in: upwards between its sub-folders, into a display
# (a leaf), and a public face showing an internal.
expect_refused pm/core/session.h "pm/windows/frame.h"
expect_refused pm/controls/classes.cpp "pm/dialogs/dialog_window.h"
expect_refused pm/menus/bar.cpp "pm/queue/input_routing.h"
expect_refused pm/queue/anchor.cpp "pm/headless/png_write.h"
expect_refused pm/headless/headless_display.cpp "pm/sdl/sdl_display.h"
expect_refused pm/display.h "pm/core/session.h"
# A folder inside another is a layer of its own, not part of it.
expect_refused tools/sim/script.cpp "app/records/store.h"

# The table itself changed (a fresh copy with SED applied): the check must
# refuse the tree with REPORT.
expect_table_refused() {  # SED REPORT WHAT
    cp "$table" "$tree/cmake/layers.txt"
    sed -i -E "$1" "$tree/cmake/layers.txt"
    if "$check" "$tree" 2>"$tree/refused.log" || ! grep -q "$2" "$tree/refused.log"; then
        echo "$3:" >&2
        cat "$tree/refused.log" >&2
        exit 1
    fi
}
# Scores no longer allowed the resources: its include of them is refused.
expect_table_refused 's/^(scores +[^ ]+ +)pm,resources /\1pm /' \
    '^scores/Scores.cpp:[0-9]*: includes "resources/ids.h"' "the check did not follow its table"
# A folder that uses one below it (a loop) is refused as such.
expect_table_refused 's/^(pm\/core +[^ ]+ +)pm /\1pm,pm\/windows /' \
    'pm/core uses pm/windows, which is not a folder above it' "a table that loops was not refused"
rm "$tree/cmake/layers.txt"
if "$check" "$tree" 2>/dev/null; then
    echo "the check passed without its table" >&2
    exit 1
fi
echo "every planted include was caught"
