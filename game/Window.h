// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A program object that owns one frame window and its client, and the
// window procedure that binds each client window to its object: the
// client's window procedure hands every message to the object bound to
// the window, through this one virtual slot.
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

// The window procedure of class "MainSkreel": binds each client window to
// its Window object at its WM_CREATE and forwards every message to it.
MRESULT WndProc(HWND hWnd, ULONG iMessage, MPARAM mParam1, MPARAM mParam2);

// The object that the next client window created binds to at its
// WM_CREATE: its creation runs before WinCreateStdWindow returns.
void BindOnCreate(Window* object);
