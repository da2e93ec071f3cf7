// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// WM_TIMER: the clock, the creatures' pace, and the ends of a level and of
// a game.
#include <algorithm>

#include "game/Clock.h"
#include "game/MainWindow.h"
#include "game/Painting.h"
#include "game/ScoreDialogs.h"
#include "resources/ids.h"
#include "scores/Scores.h"
#include "world/Skreel.h"

void MainWindow::StepSkreelsIfDue(HPS hps) {
    if (GameState != Playing || !IntervalExceeds(Now(), uElapsedTime, MoveTime)) return;
    moveSkreels(Blocks, Skreels, *Hero, hps);
    uElapsedTime = Now();
}

MRESULT MainWindow::OnTimer(HWND hWnd) {
    HPS hps = WinGetPS(hWnd);
    if (GameState == Ready || GameState == Playing)
        DrawClock(hps, double(ULONG(Now() - uLevelTime)) / 1000.0);
    StepSkreelsIfDue(hps);
    if (GameState == Cleared) {
        LevelEnd(hWnd, hps);
    } else if (Hero != nullptr) {  // no board, nothing to check
        if (checkbadguys(Blocks, Skreels) == badguy && GameState == Playing) {
            GameState = Cleared;
            for (LONG i = 0; i < badguy; ++i)
                static_cast<SkreelCl*>(Skreels[i])->bmp_Skreel = hBM_Skeleton;
            RepaintNow(hWnd);
        } else if (checkhero(Skreels, *Hero) != 0 && GameState == Playing) {
            Capture(hWnd);
        }
    }
    WinReleasePS(hps);
    return MRFROMLONG(0);
}

void MainWindow::LevelEnd(HWND hWnd, HPS hps) {
    // Idle before any dialog opens: the ticks of its message loop must not
    // end this level a second time.
    GameState = Idle;
    uLevelTime = Now() - uLevelTime;
    // Above the levels the tables hold there is no record to beat.
    BestLevel* record = BestTimeRecord(iCurrentSkill, iLevel);
    if (record != nullptr && IsNewBestTime(*record, uLevelTime)) {
        WinDlgBox(HWND_DESKTOP, hWnd, BestLevelDlgProc, NULLHANDLE, IDD_BESTTIMENAME, record->Name);
        // A time of 0 reads back as "no best time", which would lose the
        // record just beaten: 1 ms is the fastest time a record can keep.
        record->Time = std::max<ULONG>(uLevelTime, 1);
    }
    DrawCongratulationBox(hps, iLevel);
    DosSleep(3000);
    SetUpLevel(hWnd, iLevel + 1);
}

void MainWindow::Capture(HWND hWnd) {
    GameState = Caught;
    Hero->bmp_Hero = hBM_Skeleton;
    RepaintNow(hWnd);
    if (iLevel <= 1) return;
    int p = InsertHighScore(iCurrentSkill, iLevel - 1);
    if (p >= 0)
        WinDlgBox(HWND_DESKTOP, hWnd, BestLevelDlgProc, NULLHANDLE, IDD_TOP20NAME,
                  HighScoreTable(iCurrentSkill)[p].Name);
    WinDlgBox(HWND_DESKTOP, hWnd, HScoreDlgProc, NULLHANDLE, IDD_HIGHSCORES, nullptr);
}
