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

// A close request must not wait behind a pause: a signal during it ends
// it within a slice.
ULONG DosSleep(ULONG msec) {
    constexpr ULONG kSliceMs = 20;
    pm::Display* display = OpenDisplay();
    if (display && !pm::ClosePending()) {
        // What was drawn before the pause must be on screen during it.
        pm::ComposeAndPresent();
        for (ULONG left = msec; left > 0 && !pm::CloseSignalPending();) {
            const ULONG slice = left < kSliceMs ? left : kSliceMs;
            display->Sleep(slice);
            left -= slice;
        }
    }
    return 0;
}

ULONG DosBeep(ULONG frequency, ULONG duration) {
    pm::CurrentDisplay().Beep(frequency, duration);
    return 0;
}
