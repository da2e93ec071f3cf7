// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, AnIntervalCountsOnlyWhenStrictlyLongerAcrossTheWrap) {
    struct Case {
        ULONG now, since;
        double moveTime;
        bool exceeds;
    } cases[] = {
        {1200, 0, 1200.0, false},
        {1201, 0, 1200.0, true},
        {904, 4294967000u, 1200.0, false},  // 1200 ms across the wrap
        {905, 4294967000u, 1200.0, true},
        {5, 10, 1200.0, true},  // the count went round: almost 2^32 ms
        {7, 7, 0.0, false},
        {7, 7, -4.0, true},  // intervals below zero at the highest levels
        {4294967295u, 0, 4294967294.0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntervalExceeds(c.now, c.since, c.moveTime), c.exceeds)
            << c.now << " since " << c.since << " against " << c.moveTime;
}

}  // namespace
