// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/wait_timeout.h"

#include <algorithm>

namespace pm {

int SleepTimeoutMs(const DueTimes& due) {
    int timeout = std::max(due.untilPumpMs, 0);
    if (due.untilTickMs >= 0 && due.untilTickMs <= timeout + kPumpMayMoveMs)
        timeout = due.untilTickMs;
    if (due.gamepadPlugged) timeout = std::min(timeout, kGamepadPollMs);
    if (due.untilDeadlineMs >= 0) timeout = int(std::min<long>(timeout, due.untilDeadlineMs));
    return timeout;
}

}  // namespace pm
