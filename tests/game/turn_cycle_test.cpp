// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The turn cycle on boards laid out by hand.
#include <gtest/gtest.h>

#include <cstring>

#include "game/Main.h"
#include "game_fixture.h"
#include "pm/headless.h"
#include "resources/ids.h"
#include "scores/Scores.h"
#include "world/Skreel.h"

namespace {

using TurnCycle = GameFixture;

// A creature in the lower-left corner, shut in by three blocks; the hero far off.
class TrappedCorner : public GameFixture {
protected:
    // The lists are blocks, creatures and the hero's place. With the board's edges on two sides,
    // blocks at (1, 0), (0, 1) and (1, 1) leave the creature at (0, 0) no free neighbour, so the
    // first check after play starts finds the level won.
    void SetUp() override {
        GameFixture::SetUp();
        SetBoard({{1, 0}, {0, 1}, {1, 1}}, {{0, 0}}, {10, 10});
    }
    // The static cast checks nothing; it relies on the board having a creature in first place. The
    // list is read again on each call, so do not keep the reference across a change of level.
    const SkreelCl& Creature() { return *static_cast<SkreelCl*>(Game().Skreels[0]); }
};

TEST_F(TrappedCorner, KeysInReadyThatAreNoDirectionPressDoNotStartPlay) {
    struct Case {
        const char* name;
        USHORT flags, vk;
        ULONG result;
    } cases[] = {
        {"release of a direction key", KC_VIRTUALKEY | KC_KEYUP, VK_UP, 0},
        {"a character", KC_CHAR, 0, 1},
        {"a virtual key that is no direction", KC_VIRTUALKEY, VK_TAB, 1},
    };
    // The cases share one game, so each relies on the one before having left it in Ready with the
    // hero at y 10.
    for (const Case& c : cases) {
        EXPECT_EQ(LONGFROMMR(Key(c.vk, c.flags)), c.result) << c.name;
        EXPECT_EQ(Game().GameState, MainWindow::Ready) << c.name;
        EXPECT_EQ(Game().Hero->location().y, 10);
    }
    // The same board does react to a direction press, so the cases above were not ignored because
    // the game was stuck.
    EXPECT_EQ(LONGFROMMR(Key(VK_UP)), 1u);
    EXPECT_EQ(Game().GameState, MainWindow::Playing);
    EXPECT_EQ(Game().Hero->location().y, 11);
}

TEST_F(TrappedCorner, TheTickAfterTheTrapShowsSkeletonsAndTheNextOneEndsTheLevel) {
    Key(VK_UP);
    Tick();
    EXPECT_EQ(Game().GameState, MainWindow::Cleared);
    EXPECT_EQ(Creature().bmp_Skreel, Game().hBM_Skeleton);
    EXPECT_FALSE(Creature().is_active());

    // The clock moves after the trap is found but before the tick that ends the level, and this
    // time still counts towards the 4321 recorded.
    pm::headless::AdvanceClock(4321);
    std::string shownName;
    // The steps must be queued before the tick, since the tick does not return until the dialog is
    // closed. The first step types the name, the second presses enter.
    WhenIdle({[&] {
                  shownName = "?";
                  char text[32] = "";
                  WinQueryDlgItemText(pm::headless::ActiveModal(), IDC_NAMEENTRY, sizeof text,
                                      text);
                  shownName = text;
                  EXPECT_EQ(pm::headless::DialogResourceId(pm::headless::ActiveModal()),
                            ULONG(IDD_BESTTIMENAME));
                  // The state changes from Cleared while the name is asked for, so messages that
                  // arrive meanwhile do not end the level a second time.
                  EXPECT_EQ(Game().GameState, MainWindow::Idle);
                  pm::headless::PressChar('Z');
              },
              [] { pm::headless::PressKey(VK_NEWLINE); }});
    Tick();
    // The checks inside the steps count only if the steps ran; a dialog that never opened would
    // leave them waiting.
    EXPECT_FALSE(IdleStepsLeft());
    EXPECT_EQ(shownName, "");
    EXPECT_EQ(BBegin[0].Time, 4321u);
    EXPECT_STREQ(BBegin[0].Name, "Z");
    // After the three-second pause, the next level in Ready, its clock from now.
    EXPECT_EQ(pm::headless::Clock(), 4321u + 3000u);
    EXPECT_EQ(Game().iLevel, 2u);
    EXPECT_EQ(Game().GameState, MainWindow::Ready);
    EXPECT_EQ(Game().badguy, 3);
    // The level's clock is set after the pause, so the 3000 ms are not charged to level 2.
    EXPECT_EQ(MainWindow::uLevelTime, pm::headless::Clock());
    EXPECT_EQ(MainWindow::uElapsedTime, 0u);
}

TEST_F(TrappedCorner, AboveTheLastRecordedLevelAWinRecordsAndAsksNothing) {
    // The best-time tables hold kBestTimeLevels entries each, so this level has no place in them
    // and a win must not write one.
    Game().iLevel = kBestTimeLevels + 1;
    Key(VK_UP);
    Tick();
    ASSERT_EQ(Game().GameState, MainWindow::Cleared);
    bool asked = false;
    // The step would run if a dialog opened and waited for input, and the flag would tell.
    WhenIdle({[&] { asked = true; }});
    Tick();
    EXPECT_FALSE(asked);
    EXPECT_EQ(Game().iLevel, ULONG(kBestTimeLevels + 2));
    EXPECT_EQ(Game().GameState, MainWindow::Ready);
    // All three tables are searched, so a time written under the wrong skill would show as well.
    for (const BestLevel* table : {BBegin, BIntermediate, BExpert})
        for (int i = 0; i < kBestTimeLevels; ++i) EXPECT_EQ(table[i].Time, 0u);
}

TEST_F(TrappedCorner, ACloseDuringTheNameEntryEndsTheLevelWithoutThePause) {
    Key(VK_UP);
    Tick();
    pm::headless::AdvanceClock(900);
    // The close comes with the name half typed. What has been typed so far is kept, as the record
    // below shows, and the time is stored with it.
    WhenIdle({[] { pm::headless::PressChar('A'); }, [] { pm::headless::PressChar('l'); },
              [] { pm::headless::RequestClose(); }});
    Tick();
    EXPECT_STREQ(BBegin[0].Name, "Al");
    EXPECT_EQ(BBegin[0].Time, 900u);
    // The clock still stands at 900, where the normal way on to the next level would have added
    // 3000.
    EXPECT_EQ(pm::headless::Clock(), 900u);
    // The close itself is delivered to the window once the dialog is gone.
    Main::MessageLoop();
    // The game has let go of its hero once the window has handled the close.
    EXPECT_EQ(Game().Hero, nullptr);
}

TEST_F(TurnCycle, WonAndCaughtInOneTickCountsAsWon) {
    // The hero shares the corner with one creature, which closes in the other
    // next to him: both are trapped, and he is caught.
    SetBoard({{0, 1}, {1, 1}, {2, 0}, {2, 1}}, {{0, 0}, {1, 0}}, {0, 0});
    // The hero is at x 0, so the step is refused and the layout stays as it was set. The creature
    // at (1, 0) has blocks or the occupied corner on every side and stands next to the hero, so
    // both endings apply in the same check, and the win must be decided first.
    Key(VK_LEFT);  // refused at the edge, yet play starts
    ASSERT_EQ(Game().GameState, MainWindow::Playing);
    Tick();
    EXPECT_EQ(Game().GameState, MainWindow::Cleared);
}

TEST_F(TurnCycle, ACaptureShowsTheSkeletonAndFreezesTheGame) {
    SetBoard({}, {{12, 12}}, {10, 10});
    // Page up is the diagonal step, one right and one up.
    Key(VK_PAGEUP);  // to (11, 11), next to the creature
    Tick();
    EXPECT_EQ(Game().GameState, MainWindow::Caught);
    EXPECT_EQ(Game().Hero->bmp_Hero, Game().hBM_Skeleton);
    // This is far beyond the creatures' waiting time, so a step would be overdue if the game were
    // still running.
    pm::headless::AdvanceClock(100000);
    Key(VK_DOWN);
    Tick();
    EXPECT_EQ(Game().Hero->location().x, 11);
    EXPECT_EQ(Game().Hero->location().y, 11);
    EXPECT_EQ(Game().Skreels[0]->location().x, 12);
    EXPECT_EQ(Game().GameState, MainWindow::Caught);
}

TEST_F(TurnCycle, ACaptureAfterCompletedLevelsAsksTheNameThenShowsTheTables) {
    // Being caught on level 4 means three levels completed, which is the number entered below.
    Game().iLevel = 4;
    // Three beats the 1 stored here, so the new entry takes first place and Old moves down to the
    // second.
    std::strcpy(HBegin[0].Name, "Old");
    HBegin[0].Level = 1;
    SetBoard({}, {{12, 12}}, {10, 10});
    Key(VK_PAGEUP);
    std::vector<ULONG> dialogs;
    std::string startText;
    WhenIdle({[&] {
                  HWND dlg = pm::headless::ActiveModal();
                  dialogs.push_back(pm::headless::DialogResourceId(dlg));
                  char text[32] = "";
                  WinQueryDlgItemText(dlg, IDC_NAMEENTRY, sizeof text, text);
                  startText = text;
                  // The typed letter replaces the name offered and is not added to it: the table
                  // ends up with "N".
                  pm::headless::PressChar('N');
                  pm::headless::PressKey(VK_NEWLINE);
              },
              [&] {
                  dialogs.push_back(pm::headless::DialogResourceId(pm::headless::ActiveModal()));
                  EXPECT_EQ(Game().GameState, MainWindow::Caught);
                  pm::headless::PressKey(VK_ESC);
              }});
    // Both dialogs open one after the other within this single tick, so the steps for both had to
    // be queued beforehand.
    Tick();
    EXPECT_EQ(dialogs, (std::vector<ULONG>{IDD_TOP20NAME, IDD_HIGHSCORES}));
    EXPECT_EQ(startText, "Old");  // the name pushed down from the new place
    EXPECT_EQ(HBegin[0].Level, 3u);
    EXPECT_STREQ(HBegin[0].Name, "N");
    EXPECT_EQ(HBegin[1].Level, 1u);
    EXPECT_STREQ(HBegin[1].Name, "Old");
    // A beginner game must leave the other skills' tables alone.
    EXPECT_EQ(HIntermediate[0].Level, 0u);
}

TEST_F(TurnCycle, CreaturesStepOnlyInPlayAndWhenDue) {
    // The creature stands ten columns to the right of the hero, so each step it takes lowers its x
    // by one and steps can be counted from x alone.
    SetBoard({}, {{20, 10}}, {10, 10});
    pm::headless::AdvanceClock(5000);
    Tick();  // Ready: the clock runs, the creature waits
    EXPECT_EQ(Game().Skreels[0]->location().x, 20);
    Key(VK_DOWN);  // the first key starts play; no step in the same message
    EXPECT_EQ(Game().Skreels[0]->location().x, 20);
    // Only 5000 ms have passed and no tick has come since play began, so this step is owed to the
    // message itself.
    Key(VK_UP, KC_VIRTUALKEY | KC_KEYUP);  // a release lets the due step happen
    EXPECT_EQ(Game().Skreels[0]->location().x, 19);
    EXPECT_EQ(MainWindow::uElapsedTime, 5000u);
    // The last step was at 5000. At 6200 exactly 1200 ms have passed and the creature still waits;
    // at 6201 it steps, since the wait must be exceeded and not just reached.
    pm::headless::AdvanceClock(1200);
    Tick();
    EXPECT_EQ(Game().Skreels[0]->location().x, 19);
    pm::headless::AdvanceClock(1);
    Tick();
    EXPECT_EQ(Game().Skreels[0]->location().x, 18);
}

}  // namespace
