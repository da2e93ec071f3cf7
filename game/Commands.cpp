// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The menu commands: new game, skill, the score, help and About dialogs,
// exit.
#include "game/Clock.h"
#include "game/HelpDialog.h"
#include "game/MainWindow.h"
#include "game/Painting.h"
#include "game/ScoreDialogs.h"
#include "pm/display.h"
#include "resources/ids.h"
#include "world/Skill.h"

// A skill item's menu id is taken as the skill itself.
static_assert(IDM_BEGINNER == Skill::Beginner);
static_assert(IDM_INTERMEDIATE == Skill::Intermediate);
static_assert(IDM_EXPERT == Skill::Expert);

MRESULT MainWindow::OnCommand(HWND hWnd, ULONG iMessage, MPARAM mParam1, MPARAM mParam2) {
    switch (SHORT1FROMMP(mParam1)) {
    case IDM_RESTART: NewGame(hWnd, GameStart::Restart); return MRFROMLONG(0);
    case IDM_HIGHSCORES:
        WinDlgBox(HWND_DESKTOP, hWnd, HScoreDlgProc, NULLHANDLE, IDD_HIGHSCORES, nullptr);
        return MRFROMLONG(0);
    case IDM_EXIT: WinPostMsg(hWnd, WM_CLOSE, MPVOID, MPVOID); return MRFROMLONG(0);
    case IDM_LEVEL: return MRFROMLONG(0);
    case IDM_BEGINNER:
    case IDM_INTERMEDIATE:
    case IDM_EXPERT: ChangeSkill(hWnd, SHORT1FROMMP(mParam1)); return MRFROMLONG(0);
    case IDM_SCREEN:
        // VGA and SVGA of old: the picture at its own size, or doubled.
        pm::SetWindowScale(pm::ShownWindowScale() >= 2 ? 1 : 2);
        return MRFROMLONG(0);
    case IDM_HELPINDEX:
    case IDM_GENERALHELP:
    case IDM_USINGHELP:
    case IDM_KEYSHELP: {
        USHORT command = SHORT1FROMMP(mParam1);
        WinDlgBox(HWND_DESKTOP, hWnd, HelpDlgProc, NULLHANDLE, IDD_HELP, &command);
        return MRFROMLONG(0);
    }
    case IDM_ABOUT:
        WinDlgBox(HWND_DESKTOP, hWnd, AboutDlgProc, NULLHANDLE, IDD_ABOUT, nullptr);
        return MRFROMLONG(0);
    default: return WinDefWindowProc(hWnd, iMessage, mParam1, mParam2);
    }
}

// Any state: the game in progress, its score and its clock are dropped.
void MainWindow::NewGame(HWND hWnd, GameStart::Cause cause) {
    ClearBlocks();
    GameState = Ready;
    BeginGame(cause);
    WinInvalidateRegion(hWnd, NULLHANDLE, FALSE);
    uElapsedTime = Now();
    uLevelTime = Now();
}

void MainWindow::ChangeSkill(HWND hWnd, LONG skill) {
    WinSendMsg(hWndMenu, MM_SETITEMATTR, MPFROM2SHORT(iCurrentSkill, TRUE),
               MPFROM2SHORT(MIA_CHECKED, 0));
    iCurrentSkill = skill;
    WinSendMsg(hWndMenu, MM_SETITEMATTR, MPFROM2SHORT(iCurrentSkill, TRUE),
               MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED));
    NewGame(hWnd, GameStart::LevelMenu);
}

void MainWindow::SetUpLevel(HWND hWnd, ULONG level) {
    iLevel = level;
    ClearBlocks();
    GenerateNewGame();
    GameState = Ready;
    RepaintNow(hWnd);
    uLevelTime = Now();
}
