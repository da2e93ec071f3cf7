// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/wait_timeout.h"

#include <gtest/gtest.h>
namespace pm {
namespace {

constexpr int kPump = kPumpAtLeastEveryMs;

TEST(WaitTimeout, SleepsUntilTheFirstThingThatFallsDue) {
    struct Case {
        const char* what;
        DueTimes due;
        int expected;
    };
    const Case cases[] = {
        // A still game: no timer runs, or none is due; only SDL's own pump.
        {"nothing due", {kPump, -1, false, -1}, kPump},
        // A slowed tick soon after the pump takes the pump along.
        {"a tick just after the pump", {kPump, kPump + 190, false, -1}, kPump + 190},
        {"a tick long after the pump", {kPump, kPump + kPumpMayMoveMs + 1, false, -1}, kPump},
        {"a frame tick", {kPump, 17, false, -1}, 17},
        {"a tick due now", {kPump, 0, false, -1}, 0},
        {"a timer with a period", {kPump, -1, false, 300}, 300},
        {"a gamepad plugged in", {kPump, 17, true, -1}, kGamepadPollMs},
        {"a pump already due", {0, -1, false, 300}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SleepTimeoutMs(c.due), c.expected) << c.what;
}

}  // namespace
}  // namespace pm
