// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The game window's class itself: its creation (the frame and its binding
// to the object), the registration of its class and the message switch;
// each message's handling is in the file of its job (Commands.cpp,
// TimerTick.cpp, KeyMessage.cpp, Painting.cpp, Lifecycle.cpp, ...).
#include "game/MainWindow.h"

#include "game/AbortSkreel.h"
#include "game/Main.h"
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

MRESULT MainWindow::WndProc(HWND hWnd, ULONG iMessage, MPARAM mParam1, MPARAM mParam2) {
    switch (iMessage) {
    case WM_CREATE: return OnCreate(hWnd);
    case WM_COMMAND: return OnCommand(hWnd, iMessage, mParam1, mParam2);
    case WM_PAINT: return OnPaint(hWnd);
    case WM_TIMER: return OnTimer(hWnd);
    case WM_CLOSE: return OnClose(hWnd);
    case WM_ERASEBACKGROUND: return MRFROMLONG(TRUE);
    case WM_CHAR: return OnChar(hWnd, mParam1, mParam2);
    default: return WinDefWindowProc(hWnd, iMessage, mParam1, mParam2);
    }
}
