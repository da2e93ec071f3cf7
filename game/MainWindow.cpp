// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The creation of the game window's frame and its binding to the object.
#include "game/AbortSkreel.h"
#include "game/Main.h"
#include "game/MainWindow.h"
#include "game/WindowBinding.h"
#include "resources/ids.h"

char MainWindow::szClassName[14] = "MainSkreel";
ULONG MainWindow::initialized = 0;

MainWindow::MainWindow() : GameBoard(PmCalendarTime) {
    if (initialized == 0) Register();
    Main::tempthis = this;
    ULONG flFrameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_MINBUTTON | FCF_MAXBUTTON |
                         FCF_TASKLIST | FCF_ICON | FCF_ACCELTABLE;
    hWndFrame = WinCreateStdWindow(HWND_DESKTOP, 0, &flFrameFlags, szClassName, "", 0, 0,
                                   ID_MAINWND, &hWndClient);
    if (hWndFrame == 0) AbortSkreel(hWndFrame, hWndClient);
    WinSetWindowText(hWndFrame, SkreelVer);
    if (!WinSetWindowPos(hWndFrame, HWND_TOP, 20, 10, 593, 456,
                         SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE))
        AbortSkreel(hWndFrame, hWndClient);
}

// A start-up that failed after creation ends without WM_CLOSE: the board
// still goes with the window.
MainWindow::~MainWindow() {
    ClearBlocks();
    WinDestroyWindow(hWndFrame);
    // Gone, it is no longer the game of the run (RunningGame).
    if (Main::tempthis == this) Main::tempthis = nullptr;
}

void MainWindow::Register() {
    if (!WinRegisterClass(Main::hab, szClassName, ::WndProc, CS_SIZEREDRAW, sizeof(Window*)))
        AbortSkreel(0, 0);
    initialized = 1;
}
