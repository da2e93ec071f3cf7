// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pm {
namespace {

constexpr double kPeriod = 1000.0 / 60;

TEST(FramePacer, TicksAtMostOncePerFrameHoweverOftenAsked) {
    FramePacer pacer(kPeriod);
    int ticks = 0;
    double lastFrame = -1;
    for (double now = 0; now < 1000; now += 0.25) {
        if (pacer.TakeTick(now)) {
            pacer.Activity(now);  // every tick changes the picture
            ++ticks;
            const double frame = std::floor(now / kPeriod + 1e-6);  // boundaries as sums of periods
            EXPECT_GT(frame, lastFrame) << "a second tick in the frame at " << now;
            lastFrame = frame;
        }
    }
    EXPECT_NEAR(ticks, 60, 1);
}

TEST(FramePacer, TellsHowLongToSleepUntilTheNextFrame) {
    FramePacer pacer(kPeriod);
    ASSERT_TRUE(pacer.TakeTick(100));
    EXPECT_EQ(pacer.MsUntilNextTick(100), 17);  // 16.67 rounded up: never wakes early
    EXPECT_EQ(pacer.MsUntilNextTick(110.5), 7);
    EXPECT_FALSE(pacer.TakeTick(116.6));
    EXPECT_EQ(pacer.MsUntilNextTick(116.7), 0);
    EXPECT_TRUE(pacer.TakeTick(116.7));
}

TEST(FramePacer, KeepsTheFrameRhythmWhenTicksAreTakenLate) {
    FramePacer pacer(kPeriod);
    ASSERT_TRUE(pacer.TakeTick(0));
    ASSERT_TRUE(pacer.TakeTick(20));  // 3 ms late
    EXPECT_FALSE(pacer.TakeTick(33.0));
    EXPECT_TRUE(pacer.TakeTick(33.4));  // the next boundary, not 20 + 16.7
}

TEST(FramePacer, AfterAStallTheMissedFramesAreNotDeliveredInABurst) {
    FramePacer pacer(kPeriod);
    ASSERT_TRUE(pacer.TakeTick(0));
    ASSERT_TRUE(pacer.TakeTick(3000));  // the program slept three seconds
    EXPECT_FALSE(pacer.TakeTick(3000.1));
    EXPECT_FALSE(pacer.TakeTick(3016));
    EXPECT_TRUE(pacer.TakeTick(3016.7));
}

// The moment of the next tick, asking every quarter of a millisecond.
double NextTick(FramePacer& pacer, double* now) {
    while (!pacer.TakeTick(*now)) *now += 0.25;
    return *now;
}

TEST(FramePacer, AStillPictureSlowsTheTicksStepByStepToOneASecond) {
    FramePacer pacer(kPeriod);
    double now = 0;
    double last = NextTick(pacer, &now);
    for (int i = 1; i < FramePacer::kQuietTicks; ++i) {
        const double tick = NextTick(pacer, &now);
        EXPECT_NEAR(tick - last, kPeriod, 0.5) << "tick " << i;
        last = tick;
    }
    // Each quiet tick doubles the gap, and ten minutes later it is still a second.
    const double gaps[] = {100, 200, 400, 800, 1000, 1000, 1000};
    for (double gap : gaps) {
        const double tick = NextTick(pacer, &now);
        EXPECT_NEAR(tick - last, gap, 0.5) << "the gap after " << last << " ms";
        last = tick;
    }
    while (now < 600000) last = NextTick(pacer, &now);
    EXPECT_NEAR(NextTick(pacer, &now) - last, FramePacer::kSlowestPeriodMs, 0.5);
}

TEST(FramePacer, APictureOrInputBringsTheFrameRateBackAtOnce) {
    FramePacer pacer(kPeriod);
    double now = 0;
    while (now < 10000) NextTick(pacer, &now);  // long since slowed to the slowest
    const double slowedTick = now;
    now += 10;  // input, well before the slowed next tick
    pacer.Activity(now);
    EXPECT_LE(NextTick(pacer, &now), slowedTick + 10 + kPeriod + 0.25);
    // Changing the picture on every tick keeps the full rate.
    double last = now;
    for (int i = 0; i < 3 * FramePacer::kQuietTicks; ++i) {
        pacer.Activity(now);
        const double tick = NextTick(pacer, &now);
        ASSERT_NEAR(tick - last, kPeriod, 0.5) << "tick " << i;
        last = tick;
    }
}

TEST(FramePeriod, FollowsTheScreenAndFallsBackToSixtyHertz) {
    EXPECT_DOUBLE_EQ(FramePeriodMs(144), 1000.0 / 144);
    EXPECT_DOUBLE_EQ(FramePeriodMs(75), 1000.0 / 75);
    EXPECT_DOUBLE_EQ(FramePeriodMs(0), kPeriod);     // virtual screens
    EXPECT_DOUBLE_EQ(FramePeriodMs(5000), kPeriod);  // nonsense from a driver
}

}  // namespace
}  // namespace pm
