// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game/Window.h"

#include "game/Main.h"

// The object sits in a pointer-wide window word: a 32-bit word would cut a
// 64-bit pointer in half.
MRESULT WndProc(HWND hWnd, ULONG iMessage, MPARAM mParam1, MPARAM mParam2) {
    Window* pWindow = static_cast<Window*>(WinQueryWindowPtr(hWnd, 0));
    if (pWindow == nullptr) {
        if (iMessage != WM_CREATE) return WinDefWindowProc(hWnd, iMessage, mParam1, mParam2);
        pWindow = Main::tempthis;
        WinSetWindowPtr(hWnd, 0, pWindow);
    }
    return pWindow->WndProc(hWnd, iMessage, mParam1, mParam2);
}

void BindOnCreate(Window* object) { Main::tempthis = object; }
