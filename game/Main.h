// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The program's connection to the window system, held for the whole run.
#pragma once

#include "pm/pm.h"

class Window;

extern const char* SkreelVer;  // the main window's title

class Main {
public:
    Main() = delete;

    static HAB hab;
    static HMQ hmq;
    // The window object under construction: its client's WM_CREATE arrives
    // before WinCreateStdWindow returns, so the window procedure finds the
    // object here to bind it.
    static Window* tempthis;

    // 1 when the anchor block and the message queue are ready, else 0.
    static ULONG Initialize();
    // Dispatches until WM_QUIT; returns the last WinGetMsg result (0).
    static ULONG MessageLoop();
    static void Terminate();
};
