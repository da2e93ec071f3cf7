// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/core/timers.h"

#include <algorithm>

#include "pm/core/errors.h"
#include "pm/core/session.h"

namespace pm {

// Timers tick through a flag: MarkDueTimers and MarkFrameTimers set pending, and TakePendingTimer
// turns one flag at a time into a WM_TIMER. Ticks that fall due before the flag is taken merge
// into one. TimerWaitRequest works out from the same list in the session how long the display may
// wait, and WinStartTimer and WinStopTimer edit that list by window and id.
void MarkDueTimers(ULONG nowMs) {
    for (Timer& t : Sess().timers)
        if (t.periodMs > 0 && nowMs - t.lastMs >= t.periodMs) t.pending = true;
}

void MarkFrameTimers() {
    for (Timer& t : Sess().timers)
        if (t.periodMs == 0) t.pending = true;
}

bool TakePendingTimer(QMSG* msg, ULONG nowMs) {
    for (Timer& t : Sess().timers) {
        if (!t.pending) continue;
        t.pending = false;
        // The next period counts from the moment the tick is taken: with period 100, a tick due at
        // 100 but taken at 130 is followed by one due at 230.
        t.lastMs = nowMs;
        *msg = QMSG{t.hwnd, WM_TIMER, MPFROMSHORT(t.id), MPVOID, nowMs, POINTL{0, 0}, 0};
        return true;
    }
    return false;
}

WaitRequest TimerWaitRequest(ULONG nowMs) {
    WaitRequest request;
    ULONG soonest = 0;
    for (const Timer& t : Sess().timers) {
        if (t.periodMs == 0) {
            request.wantsFrameTick = true;
            continue;
        }
        const ULONG elapsed = nowMs - t.lastMs;
        // An overdue timer gives 0, where the unsigned subtraction would wrap to a huge wait.
        // Periods 100 and 40, both 30 ms in, leave 70 and 10, so the deadline is nowMs + 10.
        const ULONG left = elapsed >= t.periodMs ? 0 : t.periodMs - elapsed;
        if (!request.hasDeadline || left < soonest) soonest = left;
        request.hasDeadline = true;
    }
    if (request.hasDeadline) request.deadlineMs = nowMs + soonest;
    return request;
}

}  // namespace pm

ULONG WinStartTimer(HAB, HWND hwnd, ULONG idTimer, ULONG dtTimeout) {
    if (!pm::RequireInitialized()) return 0;
    const pm::WindowRecord* w = pm::RequireWindow(hwnd);
    if (!w || pm::IsPseudoWindow(hwnd)) return 0;
    if (idTimer == 0) {
        pm::SetError(pm::kErrInvalidParameter, "A window timer needs an id other than 0");
        return 0;
    }
    const ULONG now = WinGetCurrentTime(pm::kAnchor);
    auto& timers = pm::Sess().timers;
    // Starting a pair of window and id that exists restarts it: new period, counted from now, with
    // an untaken tick dropped.
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const pm::Timer& t) { return t.hwnd == hwnd && t.id == idTimer; });
    if (it == timers.end()) it = timers.insert(timers.end(), pm::Timer{hwnd, idTimer, 0, 0, false});
    it->periodMs = dtTimeout;
    it->lastMs = now;
    it->pending = false;
    return idTimer;
}

BOOL WinStopTimer(HAB, HWND hwnd, ULONG idTimer) {
    auto& timers = pm::Sess().timers;
    const auto removed = std::erase_if(
        timers, [&](const pm::Timer& t) { return t.hwnd == hwnd && t.id == idTimer; });
    if (removed == 0) {
        pm::SetError(pm::kErrInvalidParameter,
                     "No timer " + std::to_string(idTimer) + " on that window");
        return FALSE;
    }
    return TRUE;
}
