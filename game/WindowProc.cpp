// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game/MainWindow.h"

// Hands each message of the client window to the handler for its kind and returns that handler's
// result; messages without a case get the window system's default treatment.
MRESULT MainWindow::WndProc(HWND hWnd, ULONG iMessage, MPARAM mParam1, MPARAM mParam2) {
    switch (iMessage) {
    case WM_CREATE: return OnCreate(hWnd);
    case WM_COMMAND: return OnCommand(hWnd, iMessage, mParam1, mParam2);
    case WM_PAINT: return OnPaint(hWnd);
    case WM_TIMER: return OnTimer(hWnd);
    case WM_CLOSE: return OnClose(hWnd);
    // In Presentation Manager, TRUE asks for the background to be filled on the window's behalf.
    case WM_ERASEBACKGROUND: return MRFROMLONG(TRUE);
    case WM_CHAR: return OnChar(hWnd, mParam1, mParam2);
    default: return WinDefWindowProc(hWnd, iMessage, mParam1, mParam2);
    }
}
