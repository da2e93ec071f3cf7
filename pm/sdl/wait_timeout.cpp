// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/wait_timeout.h"

#include <algorithm>

namespace pm {
namespace {

constexpr int kBusyPumpMs = 100;
constexpr int kIdlePumpMs = 1000;
constexpr unsigned long long kBusyForMs = 1000;

}  // namespace

int PumpIntervalMs(unsigned long long msSinceInput) {
    return msSinceInput < kBusyForMs ? kBusyPumpMs : kIdlePumpMs;
}

int SleepTimeoutMs(const DueTimes& due) {
    int timeout = std::max(due.untilPumpMs, 0);
    // A tick due before the pump shortens the sleep, and one due within the pump's slack lengthens
    // it: pump in 1000 ms, slack 250, a tick in 1200 gives 1200, a tick in 1300 leaves 1000.
    if (due.untilTickMs >= 0 && due.untilTickMs <= timeout + due.pumpMayWaitMs)
        timeout = due.untilTickMs;
    if (due.gamepadPlugged) timeout = std::min(timeout, kGamepadPollMs);
    // Compared as long, so that a far deadline is cut down to `timeout` before the cast to int.
    if (due.untilDeadlineMs >= 0) timeout = int(std::min<long>(timeout, due.untilDeadlineMs));
    return timeout;
}

}  // namespace pm
