// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "resources/Tables.h"
#include "resources/ids.h"

namespace resources {

namespace {

constexpr PmMenuItem Item(USHORT id, PCSZ text, USHORT attribute = 0) {
    return {MIS_TEXT, attribute, id, text, {}};
}

constexpr PmMenuItem Submenu(USHORT id, PCSZ text, std::span<const PmMenuItem> items) {
    return {MIS_TEXT | MIS_SUBMENU, 0, id, text, items};
}

// Separators cannot be chosen, so they are disabled and have no id.
constexpr PmMenuItem kSeparator{MIS_SEPARATOR, MIA_DISABLED, MIT_NONE, "", {}};

constexpr PmMenuItem kGameItems[] = {
    Item(IDM_RESTART, "~Restart"),
    Item(IDM_HIGHSCORES, "~High Scores"),
    kSeparator,
    Item(IDM_EXIT, "~Exit..."),
};

// The game window selects Beginner at creation; the check mark starts there.
constexpr PmMenuItem kLevelItems[] = {
    Item(IDM_BEGINNER, "~Beginner", MIA_CHECKED),
    Item(IDM_INTERMEDIATE, "~Intermediate"),
    Item(IDM_EXPERT, "~Expert"),
};

constexpr PmMenuItem kOptionsItems[] = {
    Submenu(IDM_LEVEL, "~Level", kLevelItems),
    kSeparator,
    // There are no colours to choose: shown, but not offered.
    Item(IDM_COLOURS, "~Colours", MIA_DISABLED),
    Item(IDM_SCREEN, "~Screen VGA/SVGA"),
};

constexpr PmMenuItem kHelpItems[] = {
    Item(IDM_HELPINDEX, "Help ~index..."),
    Item(IDM_GENERALHELP, "~General help..."),
    Item(IDM_USINGHELP, "~Using help..."),
    Item(IDM_KEYSHELP, "~Keys help..."),
    kSeparator,
    Item(IDM_ABOUT, "~About..."),
};

constexpr PmMenuItem kMenuBar[] = {
    Submenu(IDM_GAME, "~Game", kGameItems),
    Submenu(IDM_OPTIONS, "~Options", kOptionsItems),
    Submenu(IDM_HELP, "~Help", kHelpItems),
};

}  // namespace

constexpr PmMenuTemplate kMainMenu{ID_MAINWND, kMenuBar};

}  // namespace resources
