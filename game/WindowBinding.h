// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The window procedure of class "MainSkreel": binds each client window to
// its Window object and forwards every message to it.
#pragma once

#include "pm/pm.h"

MRESULT WndProc(HWND hWnd, ULONG iMessage, MPARAM mParam1, MPARAM mParam2);

class Window;

// The object that the next client window created binds to at its
// WM_CREATE: its creation runs before WinCreateStdWindow returns.
void BindOnCreate(Window* object);
