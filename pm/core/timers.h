// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Window timers: which are due, and what the display must wait for.
#pragma once

#include "pm/core/session.h"
#include "pm/display.h"

namespace pm {

// Marks every timer with a period whose time has come.
void MarkDueTimers(ULONG nowMs);
// A screen frame passed: every period-0 timer ticks.
void MarkFrameTimers();
// The first pending tick as a WM_TIMER, which is then no longer pending.
bool TakePendingTimer(QMSG* msg, ULONG nowMs);
WaitRequest TimerWaitRequest(ULONG nowMs);

}  // namespace pm
