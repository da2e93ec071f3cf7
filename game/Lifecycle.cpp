// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Creation and close of the game window: bitmaps, cell size, timer.
#include "game/Clock.h"
#include "game/Main.h"
#include "game/MainWindow.h"
#include "resources/ids.h"
#include "world/PlayChar.h"

HWND MainWindow::hWndMenu = 0;
ULONG MainWindow::uLevelTime = 0;
ULONG MainWindow::uElapsedTime = 0;

MRESULT MainWindow::OnCreate(HWND hWnd) {
    // hWndFrame and hWndClient are filled only once the frame exists, after
    // this message: everything here works from hWnd.
    hWndMenu = WinWindowFromID(WinQueryWindow(hWnd, QW_PARENT), FID_MENU);

    HPS hps = WinGetPS(hWnd);
    hBM_Skreel = GpiLoadBitmap(hps, NULLHANDLE, IDB_SKREEL, 0, 0);
    for (int i = 0; i < 5; ++i)
        hBM_Block[i] = GpiLoadBitmap(hps, NULLHANDLE, IDB_BLOCK_BLUE + i, 0, 0);
    hBM_Hero = GpiLoadBitmap(hps, NULLHANDLE, IDB_HERO, 0, 0);
    hBM_Skeleton = GpiLoadBitmap(hps, NULLHANDLE, IDB_SKELETON, 0, 0);
    // Every piece is drawn in cells the size of the second block bitmap.
    bmi.cbFix = 12;
    GpiQueryBitmapParameters(hBM_Block[1], &bmi);
    WinReleasePS(hps);

    iCurrentSkill = IDM_BEGINNER;
    BeginGame(GameStart::FirstBoard);
    GameState = Ready;
    WinStartTimer(Main::hab, hWnd, 1, 0);
    uElapsedTime = Now();
    uLevelTime = uElapsedTime;
    return MRFROMLONG(0);
}

MRESULT MainWindow::OnClose(HWND hWnd) {
    ClearBlocks();
    // With the board gone no level is in play: a key or tick still queued
    // behind this message must not reach for the pieces.
    GameState = Idle;
    HBITMAP* bitmaps[] = {&hBM_Block[0], &hBM_Block[1], &hBM_Block[2], &hBM_Block[3],
                          &hBM_Block[4], &hBM_Skreel,   &hBM_Hero,     &hBM_Skeleton};
    for (HBITMAP* bitmap : bitmaps) {
        if (*bitmap != 0) GpiDeleteBitmap(*bitmap);
        *bitmap = 0;
    }
    WinStopTimer(Main::hab, hWnd, 1);
    WinPostMsg(hWnd, WM_QUIT, MPVOID, MPVOID);
    return MRFROMLONG(0);
}
