// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Time and sound come from the display: the real one reads the system's
// clocks, the headless one its virtual ones (so does DosSleep, which waits
// as the queue does and is the queue's).
#include <ctime>

#include "pm/core/session.h"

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

ULONG DosBeep(ULONG frequency, ULONG duration) {
    pm::CurrentDisplay().Beep(frequency, duration);
    return 0;
}
