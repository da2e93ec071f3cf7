// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What the game says of itself to a caller outside its window procedure:
// the recorder, the run watcher and the driver all go by it.
#include "game/Status.h"

#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/MainWindow.h"
#include "pm/headless.h"
#include "resources/Resources.h"
#include "resources/ids.h"

namespace {

TEST(GameStatus, FollowsTheGameWindowFromItsCreationToItsEnd) {
    pm::headless::Use(5000, 0);
    PmAttachResources(&SkreelResources());
    ASSERT_EQ(Main::Initialize(), 1u);
    EXPECT_FALSE(Status().running) << "before the window there is no game";
    EXPECT_EQ(RunningGame(), nullptr);
    {
        MainWindow game;
        const GameStatus start = Status();
        EXPECT_TRUE(start.running);
        EXPECT_EQ(RunningGame(), &game);
        EXPECT_EQ(start.state, MainWindow::Ready);
        EXPECT_EQ(start.skill, IDM_BEGINNER);
        EXPECT_EQ(start.level, 1u);
        EXPECT_EQ(start.gamesBegun, 1u);
        EXPECT_EQ(start.clock, 5000u);
        EXPECT_EQ(start.levelTime, 5000u) << "the level was set up at the start";

        pm::headless::AdvanceClock(250);
        WinSendMsg(game.hWndClient, WM_COMMAND, MPFROMSHORT(IDM_EXPERT),
                   MPFROM2SHORT(CMDSRC_MENU, FALSE));
        const GameStatus expert = Status();
        EXPECT_EQ(expert.skill, IDM_EXPERT);
        EXPECT_EQ(expert.level, 1u);
        EXPECT_EQ(expert.gamesBegun, 2u) << "a skill chosen begins a game";
        EXPECT_EQ(expert.clock, 5250u);
        EXPECT_EQ(expert.levelTime, 5250u);
    }
    EXPECT_FALSE(Status().running) << "a window gone is no game of the run";
    EXPECT_EQ(RunningGame(), nullptr);
    Main::Terminate();
}

}  // namespace
