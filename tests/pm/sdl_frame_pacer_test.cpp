/*
 * Drives the frame pacer with made-up times in milliseconds, so nothing here waits or reads a
 * clock. A pacer hands out a tick when asked at or after a frame boundary, then refuses until the
 * next one. The tests pin down that limit, the sleep time it reports, and how it recovers from
 * late calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "pm/sdl_frame_pacer.h"

namespace pm {
namespace {

constexpr double kPeriod = 1000.0 / 60;

TEST(FramePacer, TicksAtMostOncePerFrameHoweverOftenAsked) {
    FramePacer pacer(kPeriod);
    int ticks = 0;
    double lastFrame = -1;
    for (double now = 0; now < 1000; now += 0.25) {
        if (pacer.TakeTick(now)) {
            ++ticks;
            // The tick at 50 opens frame 3, but its quotient could come out just below 3; the
            // small addition keeps floor from giving 2, the frame of the tick at 33.5.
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
    // The next boundary is 116.67, so 6.17 ms remain, rounded up to 7.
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
    // 3000 ms is 180 periods, itself a boundary, so the next tick is due at 3016.67.
    ASSERT_TRUE(pacer.TakeTick(3000));  // the program slept three seconds
    EXPECT_FALSE(pacer.TakeTick(3000.1));
    EXPECT_FALSE(pacer.TakeTick(3016));
    EXPECT_TRUE(pacer.TakeTick(3016.7));
}

TEST(FramePeriod, FollowsTheScreenAndFallsBackToSixtyHertz) {
    EXPECT_DOUBLE_EQ(FramePeriodMs(144), 1000.0 / 144);
    EXPECT_DOUBLE_EQ(FramePeriodMs(75), 1000.0 / 75);
    EXPECT_DOUBLE_EQ(FramePeriodMs(0), kPeriod);     // virtual screens
    EXPECT_DOUBLE_EQ(FramePeriodMs(5000), kPeriod);  // nonsense from a driver
}

}  // namespace
}  // namespace pm
