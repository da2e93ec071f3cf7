// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Menu 256 and accelerator table 256 hold what the game window's commands
// are wired to: the ids, texts, kinds and first states of every item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/Resources.h"
#include "resources/ids.h"

namespace {

// Looks up the main menu and the accelerator table by the same id and compares them with what is
// written out here. Describe flattens the menu tree into one line of text per item, and the test
// compares the whole list at once, so a missing, extra or moved item shows in the difference. The
// accelerator test checks that its keys send the command number that ~Restart has in the menu.
const PmMenuTemplate* MenuWithId(ULONG id) {
    for (const PmMenuTemplate& menu : SkreelResources().menus) {
        if (menu.id == id) return &menu;
    }
    return nullptr;
}

// One line per item, depth first, naming the submenus above it, so that a
// difference reads as the menu a player would see.
void Describe(std::span<const PmMenuItem> items, const std::string& path,
              std::vector<std::string>* lines) {
    for (const PmMenuItem& item : items) {
        std::string kind;
        // Asked first because a separator's text is not used: the line below that adds the text
        // skips it as well.
        if (item.style & MIS_SEPARATOR) {
            kind = "separator";
        } else if (item.style & MIS_SUBMENU) {
            // An empty submenu gets wording that the expected list does not contain, so it cannot
            // pass as a proper one.
            kind = item.submenu.empty() ? "EMPTY submenu" : "submenu";
        } else {
            // A plain item must be marked as text and have no children; children without the
            // submenu style would otherwise go unnoticed, since only submenus are descended into.
            kind = (item.style & MIS_TEXT) && item.submenu.empty() ? "item" : "MALFORMED";
        }
        std::string line = path + " | " + std::to_string(item.id) + " | " + kind;
        if (!(item.style & MIS_SEPARATOR)) line += " \"" + std::string(item.text) + "\"";
        if (item.attribute & MIA_CHECKED) line += " checked";
        if (item.attribute & MIA_DISABLED) line += " disabled";
        lines->push_back(line);
        // The parent's line is already in the list, so it comes before its children. The path
        // grows by one name per level: from "" to "/~Options" to "/~Options/~Level".
        if (item.style & MIS_SUBMENU) Describe(item.submenu, path + "/" + item.text, lines);
    }
}

TEST(MainMenu, HoldsEveryItemInOrderWithItsIdTextAndFirstState) {
    const PmMenuTemplate* menu = MenuWithId(ID_MAINWND);
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> lines;
    Describe(menu->items, "", &lines);

    // Top-level lines start with a blank because their path is empty. The tildes mark the mnemonic
    // letters and are part of the stored text.
    const std::vector<std::string> expected{
        " | 100 | submenu \"~Game\"",
        "/~Game | 101 | item \"~Restart\"",
        "/~Game | 102 | item \"~High Scores\"",
        "/~Game | 65535 | separator disabled",
        "/~Game | 103 | item \"~Exit...\"",
        " | 200 | submenu \"~Options\"",
        "/~Options | 201 | submenu \"~Level\"",
        "/~Options/~Level | 211 | item \"~Beginner\" checked",
        "/~Options/~Level | 212 | item \"~Intermediate\"",
        "/~Options/~Level | 213 | item \"~Expert\"",
        "/~Options | 65535 | separator disabled",
        "/~Options | 203 | item \"~Colours\" disabled",  // nothing to choose
        "/~Options | 204 | item \"~Screen VGA/SVGA\"",
        " | 300 | submenu \"~Help\"",
        "/~Help | 301 | item \"Help ~index...\"",
        "/~Help | 302 | item \"~General help...\"",
        "/~Help | 303 | item \"~Using help...\"",
        "/~Help | 304 | item \"~Keys help...\"",
        "/~Help | 65535 | separator disabled",
        "/~Help | 305 | item \"~About...\"",
    };
    EXPECT_EQ(lines, expected);
}

TEST(MainAccelTable, HasTheVirtualKeyZeroEntryAndF2ForRestart) {
    const PmAccelTable* table = nullptr;
    for (const PmAccelTable& candidate : SkreelResources().accelTables) {
        // Leaves table null when nothing matches, which the assertion below catches before it is
        // used.
        if (candidate.id == ID_MAINWND) table = &candidate;
    }
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->entries.size(), 2u);
    // An exact comparison: a Shift, Ctrl or Alt flag added to the entry would fail.
    EXPECT_EQ(table->entries[0].fs, AF_VIRTUALKEY);
    EXPECT_EQ(table->entries[0].key, 0);
    EXPECT_EQ(table->entries[0].cmd, 101);  // ~Restart
    EXPECT_EQ(table->entries[1].fs, AF_VIRTUALKEY);
    EXPECT_EQ(table->entries[1].key, VK_F2);
    EXPECT_EQ(table->entries[1].cmd, 101);
}

}  // namespace
