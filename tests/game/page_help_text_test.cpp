// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/HelpText.h"
#include "game/PageHelpText.h"

namespace {

std::string Joined(std::span<const char* const> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\n";
    return text;
}

// The page's help keeps the game's rules and tells its own ways: touch, the
// browser's storage, Download and Load; nothing of the desktop's files,
// options or gamepad.
TEST(PageHelpText, TellsThePagesWaysAndKeepsTheRules) {
    const std::string desktop = Joined(HelpLines());
    const std::vector<const char*> lines = WithPageSections(HelpLines());
    const std::string page = Joined(lines);
    for (const char* kept : {"== The game and its rules", "Trap every", "== How the levels grow",
                             "== Using this window", "== The menu", "F2: restart at level 1."})
        EXPECT_NE(page.find(kept), std::string::npos) << kept;
    for (const char* told : {"tap the board", "swipe", "local storage", "Download the score file",
                             "Load a score file", "offline", "Tab leaves the game"})
        EXPECT_NE(page.find(told), std::string::npos) << told;
    for (const char* desktopOnly : {"--scale", "gamepad", "~/.local/share", "pmskreel --help",
                                    "the folder the game was started from"}) {
        EXPECT_NE(desktop.find(desktopOnly), std::string::npos) << desktopOnly;
        EXPECT_EQ(page.find(desktopOnly), std::string::npos) << desktopOnly;
    }
    // Each heading once, in the game's order, and no blank line at the end.
    std::vector<std::string> headings;
    for (const char* line : lines)
        if (std::string(line).starts_with("== ")) headings.push_back(line);
    EXPECT_EQ(headings.front(), "== Help index");
    EXPECT_EQ(headings.back(), "== This page");
    EXPECT_EQ(std::set<std::string>(headings.begin(), headings.end()).size(), headings.size());
    EXPECT_STRNE(lines.back(), "");
}

}  // namespace
