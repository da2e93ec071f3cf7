// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/wait_timeout.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

// Long after the last input.
const int kIdlePump = PumpIntervalMs(60000);
const int kSlack = PumpMayMoveMs(kIdlePump);

TEST(WaitTimeout, SleepsUntilTheFirstThingThatFallsDue) {
    struct Case {
        const char* what;
        DueTimes due;
        int expected;
    };
    const Case cases[] = {
        // A still game: no timer runs, or none is due; only SDL's own pump.
        {"nothing due", {kIdlePump, kSlack, -1, false, -1}, kIdlePump},
        // A slowed tick soon after the pump takes the pump along.
        {"a tick just after the pump",
         {kIdlePump, kSlack, kIdlePump + 190, false, -1},
         kIdlePump + 190},
        {"a tick long after the pump",
         {kIdlePump, kSlack, kIdlePump + kSlack + 1, false, -1},
         kIdlePump},
        {"a frame tick", {kIdlePump, kSlack, 17, false, -1}, 17},
        {"a tick due now", {kIdlePump, kSlack, 0, false, -1}, 0},
        {"a timer with a period", {kIdlePump, kSlack, -1, false, 300}, 300},
        {"a gamepad plugged in", {kIdlePump, kSlack, 17, true, -1}, kGamepadPollMs},
        {"a pump already due", {0, kSlack, -1, false, 300}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SleepTimeoutMs(c.due), c.expected) << c.what;
}

TEST(WaitTimeout, SdlIsPumpedOftenWhileInputComesAndOnceASecondWhenItStops) {
    EXPECT_LE(PumpIntervalMs(0), 100);
    EXPECT_LE(PumpIntervalMs(500), 100);
    EXPECT_EQ(kIdlePump, 1000);
    EXPECT_EQ(PumpIntervalMs(5000), kIdlePump);
}

}  // namespace
}  // namespace pm
