// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// DosSleep waits on the display as WinGetMsg does: it shows what was drawn
// first and gives way to a close request.
#include "pm/core/close_signals.h"
#include "pm/core/session.h"
#include "pm/windows/close_flow.h"
#include "pm/windows/compositor.h"

// A close request must not wait behind a pause: the display's sleep ends
// at a signal.
ULONG DosSleep(ULONG msec) {
    pm::Display* display = pm::Sess().display;
    if (display && !pm::ClosePending() && !pm::CloseSignalPending()) {
        // What was drawn before the pause must be on screen during it.
        pm::ComposeAndPresent();
        display->Sleep(msec);
    }
    return 0;
}
