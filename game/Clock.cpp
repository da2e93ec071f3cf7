// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game/Clock.h"

#include "game/Main.h"

ULONG Now() { return WinGetCurrentTime(Main::hab); }

bool IntervalExceeds(ULONG now, ULONG since, double moveTime) {
    ULONG elapsed = now - since;
    return double(elapsed) > moveTime;
}
