// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The stopwatch counts the window system's milliseconds only while it runs,
// across the clock's wrap at 2^32.
#include <gtest/gtest.h>

#include "pm/headless.h"
#include "pm_fixture.h"

namespace {

using Stopwatch = pmtest::Session;

TEST_F(Stopwatch, CountsOnlyTheTimeItRuns) {
    pm::headless::SetClock(1000);
    TTimer watch;
    EXPECT_EQ(watch.Time(), 0.0);
    watch.Start();
    pm::headless::AdvanceClock(1500);
    EXPECT_DOUBLE_EQ(watch.Time(), 1.5);  // read while running
    watch.Stop();
    pm::headless::AdvanceClock(10000);  // stopped: not counted
    EXPECT_DOUBLE_EQ(watch.Time(), 1.5);
    watch.Start();
    pm::headless::AdvanceClock(100);
    watch.Start();  // already running: the first start stands
    pm::headless::AdvanceClock(150);
    watch.Stop();
    watch.Stop();
    EXPECT_DOUBLE_EQ(watch.Time(), 1.75);
    watch.Reset();
    EXPECT_EQ(watch.Time(), 0.0);
}

TEST_F(Stopwatch, ARunAcrossTheClocksWrapCountsItsLength) {
    pm::headless::SetClock(0xFFFFFF00u);
    TTimer watch;
    watch.Start();
    pm::headless::AdvanceClock(0x200);  // wraps to 0x100
    EXPECT_DOUBLE_EQ(watch.Time(), 0.512);
}

}  // namespace
