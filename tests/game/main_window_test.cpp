// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The game window's frame, its creation, menu commands and close.
#include <gtest/gtest.h>

#include <string>

#include "game/Main.h"
#include "game_fixture.h"
#include "pm/headless.h"
#include "resources/ids.h"
#include "world/Skreel.h"

namespace {

using MainWindowTest = GameFixture;

// Frame and client share the width of 593, and the heights differ by 456 - 436 = 20, the strip the
// menu bar takes.
TEST_F(MainWindowTest, TheFrameIsTitledPlacedAndSized) {
    char title[32] = "";
    WinQueryWindowText(Game().hWndFrame, sizeof title, title);
    EXPECT_STREQ(title, "pmSkreel");
    EXPECT_TRUE(WinIsWindowVisible(Game().hWndFrame));
    RECTL frame, client;
    WinQueryWindowRect(Game().hWndFrame, &frame);
    WinQueryWindowRect(Client(), &client);
    EXPECT_EQ(frame.xRight, 593);
    EXPECT_EQ(frame.yTop, 456);
    EXPECT_EQ(client.xRight, 593);
    EXPECT_EQ(client.yTop, 436);  // below the menu bar
    EXPECT_NE(Menu(), 0u);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Client());
    EXPECT_TRUE(pm::headless::MessageBoxes().empty());  // no "Error Msg"
}

// These are the starting values that a skill command or a restart must bring back, as the tests
// further down check for state, level and skill.
TEST_F(MainWindowTest, CreationSetsUpBeginnerLevelOneAndTheCellSize) {
    EXPECT_EQ(Game().GameState, MainWindow::Ready);
    EXPECT_EQ(Game().iCurrentSkill, IDM_BEGINNER);
    EXPECT_EQ(Game().iLevel, 1u);
    EXPECT_EQ(Game().badguy, 2);
    EXPECT_DOUBLE_EQ(Game().MoveTime, 1200.0);
    EXPECT_NE(Game().Hero, nullptr);
    // The cell size is read from the global bmi: 19 wide and 20 high, the same steps the painting
    // tests use to find a cell's pixels.
    EXPECT_EQ(bmi.cx, 19);
    EXPECT_EQ(bmi.cy, 20);
    // Eight distinct pictures, loaded in the order the board needs them.
    HBITMAP all[] = {Game().hBM_Skreel,   Game().hBM_Block[0], Game().hBM_Block[1],
                     Game().hBM_Block[2], Game().hBM_Block[3], Game().hBM_Block[4],
                     Game().hBM_Hero,     Game().hBM_Skeleton};
    // Each handle is compared only with those before it, which covers all 28 pairs once. A picture
    // loaded twice under one handle, or a load that gave 0, fails with its index.
    for (int i = 0; i < 8; ++i) {
        EXPECT_NE(all[i], 0u) << i;
        for (int j = 0; j < i; ++j) EXPECT_NE(all[i], all[j]) << i << " " << j;
    }
    // Both times are static members, shared by every window, and are still 0 here; choosing a
    // skill sets them to the current clock.
    EXPECT_EQ(MainWindow::uLevelTime, 0u);
    EXPECT_EQ(MainWindow::uElapsedTime, 0u);
}

TEST_F(MainWindowTest, ASecondWindowDoesNotRegisterTheClassAgain) {
    EXPECT_EQ(MainWindow::initialized, 1u);
    {
        // The inner block ends the second window's life before the message boxes are counted, so
        // an error shown while it is destroyed would be noticed too.
        MainWindow second;
        EXPECT_NE(second.hWndClient, 0u);
        EXPECT_NE(second.hWndClient, Client());
        EXPECT_EQ(second.GameState, MainWindow::Ready);
    }
    EXPECT_TRUE(pm::headless::MessageBoxes().empty());  // registering twice would fail
}

// The TRUE beside the id makes the menu search its submenus as well, so an item need not sit on
// the menu bar itself. The reply is masked again so that only the check bit decides.
bool Checked(HWND menu, USHORT id) {
    return (SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE),
                                    MPFROMSHORT(MIA_CHECKED))) &
            MIA_CHECKED) != 0;
}

TEST_F(MainWindowTest, ExactlyTheChosenSkillCarriesTheCheckMark) {
    const USHORT skills[] = {IDM_BEGINNER, IDM_INTERMEDIATE, IDM_EXPERT};
    // Intermediate comes twice in a row because choosing the skill already checked must leave its
    // mark on, not toggle it. Beginner comes last, so the mark also has to return to where it was
    // at creation.
    for (USHORT chosen : {IDM_EXPERT, IDM_INTERMEDIATE, IDM_INTERMEDIATE, IDM_BEGINNER}) {
        Key(VK_UP);
        // Moving the clock on by 500 before each command makes the expected times differ from the
        // previous round's, so stale values cannot pass.
        pm::headless::AdvanceClock(500);
        Command(chosen);
        for (USHORT skill : skills) EXPECT_EQ(Checked(Menu(), skill), skill == chosen) << chosen;
        EXPECT_EQ(Game().iCurrentSkill, chosen);
        EXPECT_EQ(Game().iLevel, 1u);
        EXPECT_EQ(Game().GameState, MainWindow::Ready);
        EXPECT_EQ(MainWindow::uLevelTime, pm::headless::Clock());
        EXPECT_EQ(MainWindow::uElapsedTime, pm::headless::Clock());
    }
}

TEST_F(MainWindowTest, RestartGivesLevelOneInAnyState) {
    for (LONG state :
         {MainWindow::Playing, MainWindow::Caught, MainWindow::Cleared, MainWindow::Idle}) {
        // Level 6 comes first so that level 1 and its badguy value of 2 must come from the
        // restart. The state is written after the set-up and straight into the window, which saves
        // playing a game into each state.
        Game().SetUpLevel(Client(), 6);
        Game().GameState = state;
        pm::headless::AdvanceClock(1000);
        Command(IDM_RESTART);
        EXPECT_EQ(Game().GameState, MainWindow::Ready);
        EXPECT_EQ(Game().iLevel, 1u);
        EXPECT_EQ(Game().badguy, 2);
        EXPECT_EQ(MainWindow::uLevelTime, pm::headless::Clock());
    }
}

TEST_F(MainWindowTest, TheItemsWithoutAnActionChangeNothing) {
    // The position is copied before any command, so both items are measured against the same
    // starting place.
    const POINTL hero = Game().Hero->location();
    for (USHORT id : {IDM_LEVEL, IDM_COLOURS}) {
        Command(id);
        EXPECT_EQ(Game().GameState, MainWindow::Ready) << id;
        EXPECT_EQ(Game().Hero->location().x, hero.x);
        EXPECT_EQ(Game().Hero->location().y, hero.y);
        EXPECT_EQ(pm::headless::ActiveModal(), 0u);
    }
}

// F2 is the Restart item's key: a new game at level 1, as from the menu.
TEST_F(MainWindowTest, F2Restarts) {
    Game().iLevel = 4;
    Game().GameState = MainWindow::Caught;
    // The key press is handed over before the loop runs, because RunUntilIdle is what carries it
    // out. The level and state set above differ from a new game's, so both checks need the restart
    // to have happened.
    WhenIdle({[] { pm::headless::PressKey(VK_F2); }});
    RunUntilIdle();
    EXPECT_EQ(Game().iLevel, 1u);
    EXPECT_EQ(Game().GameState, MainWindow::Ready);
}

// Each help item opens the help window at its own section, over a board
// that stays as it was.
TEST_F(MainWindowTest, EachHelpItemOpensTheHelpAtItsSection) {
    struct Case {
        USHORT id;
        const char* topLine;
    };
    const Case cases[] = {
        {IDM_HELPINDEX, "== Help index"},
        {IDM_GENERALHELP, "== The game and its rules"},
        {IDM_USINGHELP, "== Using this window"},
        {IDM_KEYSHELP, "== The keys"},
    };
    const POINTL hero = Game().Hero->location();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topLine);
        // These are filled in by the idle step while the dialog is open. If that step never ran,
        // the empty top line and the count of 0 would fail the checks below.
        ULONG shown = 0;
        std::string top;
        LONG lines = 0;
        // The help is modal, so the command below does not return until the dialog closes. The
        // step that inspects it and then presses Esc must therefore be in place before the command
        // is sent.
        WhenIdle({[&] {
            const HWND dialog = pm::headless::ActiveModal();
            shown = pm::headless::DialogResourceId(dialog);
            // The section is recognised by scroll position: the index of the topmost visible line
            // is asked for first, then the text at that index is compared with the heading.
            const LONG index = LONGFROMMR(
                WinSendDlgItemMsg(dialog, IDC_HELPTEXT, LM_QUERYTOPINDEX, MPVOID, MPVOID));
            lines = LONGFROMMR(
                WinSendDlgItemMsg(dialog, IDC_HELPTEXT, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
            char text[128] = "";
            // The second half of the parameter is the buffer's size, which limits the copy to 128
            // bytes with the closing zero.
            WinSendDlgItemMsg(dialog, IDC_HELPTEXT, LM_QUERYITEMTEXT,
                              MPFROM2SHORT(index, sizeof text), MPFROMP(text));
            top = text;
            if (c.id == IDM_KEYSHELP) SavePicture(Shot(), "help_keys.png");
            pm::headless::PressKey(VK_ESC);
        }});
        Command(c.id);
        EXPECT_EQ(shown, ULONG(IDD_HELP));
        EXPECT_EQ(top, c.topLine);
        // The count guards against a list that starts at the right heading but holds only a few
        // lines.
        EXPECT_GT(lines, 40);
        EXPECT_EQ(pm::headless::ActiveModal(), 0u);
        EXPECT_EQ(Game().GameState, MainWindow::Ready);
        EXPECT_EQ(Game().Hero->location().x, hero.x);
        EXPECT_EQ(Game().Hero->location().y, hero.y);
    }
}

TEST_F(MainWindowTest, CloseReleasesEverythingAndEndsTheMessageLoop) {
    // The handle is copied while the window still holds it, so the bitmap itself can be asked
    // about after the close.
    const HBITMAP hero = Game().hBM_Hero;
    WinPostMsg(Client(), WM_CLOSE, MPVOID, MPVOID);
    Main::MessageLoop();  // returns on the quit message that close posts
    EXPECT_EQ(Game().Hero, nullptr);
    EXPECT_EQ(Game().Blocks[0], nullptr);
    EXPECT_EQ(Game().Skreels[0], nullptr);
    BITMAPINFOHEADER info{};
    // The structure's size, 12 bytes, has to be filled in before the query. With it set, the FALSE
    // expected below speaks for the bitmap being gone.
    info.cbFix = 12;
    EXPECT_FALSE(GpiQueryBitmapParameters(hero, &info));
    // A key or tick still queued behind the close finds no board and does nothing.
    Key(VK_UP);
    Tick();
    EXPECT_EQ(Game().Hero, nullptr);
}

TEST_F(MainWindowTest, ExitFromTheMenuClosesThroughTheSameHandler) {
    // The command must lead to the same end as WM_CLOSE: the loop returns, the hero is gone and
    // the bitmap handle is back to 0.
    Command(IDM_EXIT);
    Main::MessageLoop();
    EXPECT_EQ(Game().Hero, nullptr);
    EXPECT_EQ(Game().hBM_Skeleton, 0u);
}

}  // namespace
