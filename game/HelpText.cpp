// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game/HelpText.h"

#include <cstring>
#include <vector>

#include "game/PageHelpText.h"
#include "resources/ids.h"

namespace {

// Section headings start with "== "; the index lists them.
constexpr const char* kLines[] = {
    "== Help index",
    "The game and its rules: General help.",
    "Using this window: Using help.",
    "The keys: Keys help.",
    "The menu, the scores and the command line: further down.",
    "",
    "== The game and its rules",
    "The hero (yellow head, red coat) stands on a board of 31 by 20 cells among",
    "blocks and Skreels, the green creatures that chase him one step at a time.",
    "Walking into a block pushes the whole line of blocks in front of the hero,",
    "straight or diagonally, when the cell beyond the line is free; nothing is",
    "ever pushed onto a Skreel or off the board.",
    "A Skreel with no open cell around it (board edge, block or another Skreel",
    "on all eight sides) is trapped and turns into a skeleton. Trap every",
    "Skreel to clear the level. A Skreel that reaches one of the eight cells",
    "around the hero ends the game.",
    "",
    "== How the levels grow",
    "Each level has fewer blocks, more Skreels and a shorter pause between",
    "their steps. Beginner, Intermediate and Expert start the climb at",
    "different heights. The clock runs from the moment a level is set up; the",
    "Skreels start to move with your first step.",
    "",
    "== Using this window",
    "The arrow keys, PgUp and PgDn or the mouse wheel scroll the text; Tab",
    "moves between the text and OK; Enter or Escape closes the window.",
    "",
    "== The keys",
    "The hero moves one cell per key press, in eight directions:",
    "   Up, Down, Left, Right: straight",
    "   Home, PgUp, End, PgDn: up-left, up-right, down-left, down-right",
    "   the numeric keypad, 7 8 9, 4 6, 1 2 3, with NumLock on or off",
    "A gamepad: the d-pad or the left stick moves the hero, A is Enter, B is",
    "Escape, Start opens the menu.",
    "F2: restart at level 1.",
    "F10 or Alt: open the menu; Escape leaves it.",
    "Enter or Escape: close a dialog.",
    "",
    "== The menu",
    "Game: Restart (also F2), High Scores (the three top-20 tables), Exit.",
    "Options: Level chooses the skill and starts a new game at level 1;",
    "Screen VGA/SVGA shows the window at normal or double size. Colours has",
    "nothing to choose.",
    "Help: this window, and About.",
    "",
    "== The scores",
    "Each skill keeps the best time of each of the levels 1 to 200 and the",
    "20 best games, ranked by the levels completed. A new record asks for",
    "your name: 19 plain letters, fewer where accents or other scripts take",
    "more room in the file. The scores live in the file pmSkreel.Scr",
    "in the folder the game was started from; started from the desktop's menu",
    "it is ~/.local/share/pmskreel. A record is written to the file the",
    "moment its name is entered, and the file again when the game ends.",
    "",
    "== Replays",
    "Every game in which the hero moved is recorded into the folder replays",
    "beside the score file: the last 20 games, and every game whose record",
    "still stands. A game with a record is written with it, the rest when",
    "they end. pmskreel --replay FILE watches one again.",
    "",
    "== The command line",
    "pmskreel: play.",
    "pmskreel --scale N: the window N times enlarged, N from 1 to 8.",
    "pmskreel --replay FILE: watch a recorded game again.",
    "pmskreel --help: the options; pmskreel --version: the version.",
};

// Finds a section by comparing the start of each line with the whole of the heading, so a line may
// go on after it, and the first match wins. The "== " belongs in the argument: it keeps "== The
// keys" from stopping at the index entry "The keys: Keys help." at 3, and the search goes on to
// the heading itself, at 27 in kLines.
int LineOfHeading(const char* heading) {
    // Searched through HelpLines() and not kLines, so that the result counts in the same text the
    // dialog inserts, also where the browser page has its own sections.
    const std::span<const char* const> lines = HelpLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (std::strncmp(lines[i], heading, std::strlen(heading)) == 0) return int(i);
    // A heading that is not in the text opens the help at the top instead of failing, so a heading
    // reworded in kLines must be reworded in HelpLineOf too.
    return 0;
}

}  // namespace

// The browser page tells its own keys, storage and ways.
std::span<const char* const> HelpLines() {
#ifdef __EMSCRIPTEN__
    // Built once, on the first call. It has to be static: the span returned below owns nothing and
    // would dangle if the vector ended with the call.
    static const std::vector<const char*> lines = WithPageSections(kLines);
    return lines;
#else
    // kLines lasts as long as the program, so a span over it stays valid for every caller.
    return kLines;
#endif
}

// Each command is tied to its heading's text and not to a number, so lines can be added or removed
// above a section without a change here. In kLines, IDM_GENERALHELP gives 6 and IDM_USINGHELP
// gives 23.
int HelpLineOf(USHORT command) {
    switch (command) {
    case IDM_GENERALHELP: return LineOfHeading("== The game and its rules");
    case IDM_USINGHELP: return LineOfHeading("== Using this window");
    case IDM_KEYSHELP: return LineOfHeading("== The keys");
    // IDM_HELPINDEX comes here as well: the index is the first section of kLines.
    default: return 0;
    }
}
