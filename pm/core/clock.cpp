// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Time, sleep and sound come from the display: the real one reads the
// system's clocks, the headless one its virtual ones.
#include <ctime>

#include "pm/core/close_flow.h"
#include "pm/core/close_signals.h"
#include "pm/core/session.h"
#include "pm/windows/compositor.h"

namespace {

pm::Display* OpenDisplay() { return pm::Sess().display; }

}  // namespace

ULONG WinGetCurrentTime(HAB) {
    pm::Display* display = OpenDisplay();
    return display ? display->Milliseconds() : 0;
}

long long PmCalendarTime() {
    pm::Display* display = OpenDisplay();
    return display ? display->CalendarSeconds() : static_cast<long long>(std::time(nullptr));
}

// A close request must not wait behind a pause: the display's sleep ends
// at a signal.
ULONG DosSleep(ULONG msec) {
    pm::Display* display = OpenDisplay();
    if (display && !pm::ClosePending() && !pm::CloseSignalPending()) {
        // What was drawn before the pause must be on screen during it.
        pm::ComposeAndPresent();
        display->Sleep(msec);
    }
    return 0;
}

ULONG DosBeep(ULONG frequency, ULONG duration) {
    pm::CurrentDisplay().Beep(frequency, duration);
    return 0;
}
