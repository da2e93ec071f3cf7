// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A program object that owns one frame window and its client. The client's
// window procedure (WndProc, WindowBinding.h) hands every message to the
// object bound to the window, through this one virtual slot.
#pragma once

#include "pm/pm.h"

class Window {
public:
    HWND hWndFrame = 0;
    HWND hWndClient = 0;

    virtual MRESULT WndProc(HWND hWnd, ULONG iMessage, MPARAM mParam1, MPARAM mParam2) = 0;

protected:
    // Objects are locals of their owner and never deleted through the base.
    ~Window() = default;
};
