// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The fatal-error path and the dump's dialog line for a message box.
#include <gtest/gtest.h>

#include "game/AbortSkreel.h"
#include "game/Main.h"
#include "game_fixture.h"
#include "pm/headless.h"
#include "tools/sim/dump.h"

namespace {

using Shell = GameFixture;

TEST_F(Shell, AbortShowsTheLastErrorAndEndsTheMessageLoop) {
    EXPECT_FALSE(WinDestroyWindow(0x7777));  // a failing call leaves its reason
    ERRINFO* info = WinGetErrorInfo(Main::hab);
    ASSERT_NE(info, nullptr);
    WinFreeErrorInfo(info);
    const std::size_t before = pm::headless::MessageBoxes().size();
    ULONG shown = 0;
    WhenIdle({[&] {
        shown = pm::headless::DialogResourceId(pm::headless::ActiveModal());
        pm::headless::PressKey(VK_ESC);
    }});
    AbortSkreel(Game().hWndFrame, Client());
    EXPECT_TRUE(SkreelAborted());
    ASSERT_EQ(pm::headless::MessageBoxes().size(), before + 1);
    const auto& box = pm::headless::MessageBoxes().back();
    EXPECT_EQ(box.caption, "Error Msg");
    EXPECT_EQ(box.style, 0x4046u);  // movable, critical icon, Cancel
    EXPECT_FALSE(box.text.empty());
    EXPECT_EQ(shown, 0u);  // a message box, not a dialog template
    // The quit message is waiting: the loop ends at once, the game untouched.
    Main::MessageLoop();
    EXPECT_NE(Game().Hero, nullptr);
}

TEST_F(Shell, TheDumpNamesAnOpenMessageBoxWithItsTextQuoted) {
    std::string dump;
    WhenIdle({[&] {
        dump = DumpState(&Game());
        pm::headless::PressKey(VK_ESC);
    }});
    WinMessageBox(HWND_DESKTOP, Client(), "Bad \"name\" in C:\\dir", "Error Msg", 1001, MB_CANCEL);
    const std::string last = "dialog error \"Bad \\\"name\\\" in C:\\\\dir\"\n";
    ASSERT_GE(dump.size(), last.size());
    EXPECT_EQ(dump.substr(dump.size() - last.size()), last);
}

}  // namespace
