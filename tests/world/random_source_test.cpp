// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "scripted_draws.h"
#include "world/RandClass.h"

namespace {

std::vector<int> Draws(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(next_random());
    return out;
}

// Expected values worked out apart from the game, from state * 22695477 + 1 (mod 2^32),
// bits 16 to 30: the seed is the state itself, and bit 31 never shows.
TEST(RandomSource, FollowsTheSequenceOfItsSeed) {
    struct Case {
        ULONG seed;
        std::vector<int> expected;
    };
    const Case kCases[] = {
        {0, {0, 346, 130}},
        {1, {346, 130, 10982}},
        {0x80000000u, {0, 346, 130}},
        {0xFFFFFFFFu, {32421, 561, 22046}},
    };
    for (const Case& c : kCases) {
        seed_random(c.seed);
        EXPECT_EQ(Draws(3), c.expected) << "seed " << c.seed;
    }
}

// A board is drawn from the calendar second it starts in: the seed is that
// second's low 32 bits, as the runtime's time() cut to the generator's state.
TEST(RandomSource, RandomizeSeedsWithTheLow32BitsOfTheCalendarSeconds) {
    struct Case {
        long long seconds;
        ULONG seed;
    };
    const Case kCases[] = {
        {1700000000, 1700000000u},
        {1700000001, 1700000001u},
        {0x100000005LL, 5u},
        {-1, 0xFFFFFFFFu},
    };
    for (const Case& c : kCases) {
        seed_random(c.seed);
        const std::vector<int> expected = Draws(4);
        randomize(c.seconds);
        EXPECT_EQ(Draws(4), expected) << c.seconds << " seconds";
    }
}

// Every raw value once: how many fall on each result.
template <class RType>
std::map<RType, int> DistributionOf(double m1, double m2) {
    std::vector<int> all;
    for (int v = 0; v <= kRandomMax; ++v) all.push_back(v);
    ScriptedDraws draws(all);
    std::map<RType, int> counts;
    Rand<RType> rand;
    for (int v = 0; v <= kRandomMax; ++v) ++counts[rand.Gen(m1, m2)];
    EXPECT_EQ(draws.left(), 0u);
    return counts;
}

TEST(RandTemplate, IntegerDrawsReachTheTopValueOnlyForTheLargestRawValue) {
    EXPECT_EQ((DistributionOf<int>(1.0, 2.0)),
              (std::map<int, int>{{1, 16384}, {2, 16383}, {3, 1}}));
    EXPECT_EQ((DistributionOf<int>(0.0, 4.0)),
              (std::map<int, int>{{0, 8192}, {1, 8192}, {2, 8192}, {3, 8191}, {4, 1}}));
}

TEST(RandTemplate, BoundariesOfTheScaledValues) {
    struct Case {
        int raw;
        double m1, m2;
        int expectedInt;
        double expectedDouble;
    };
    const Case kCases[] = {
        {16383, 1.0, 2.0, 1, 1.0 + 2.0 * 16383 / 32767},
        {16384, 1.0, 2.0, 2, 1.0 + 2.0 * 16384 / 32767},
        {8191, 0.0, 4.0, 0, 4.0 * 8191 / 32767},
        {8192, 0.0, 4.0, 1, 4.0 * 8192 / 32767},
        {0, 0.0, 1.0, 0, 0.0},
        {32767, 0.0, 1.0, 1, 1.0},
        {12345, 2.7, 0.0, 2, 2.7},
        {32767, -1.5, 0.0, -1, -1.5},
    };
    for (const Case& c : kCases) {
        ScriptedDraws draws({c.raw, c.raw});
        EXPECT_EQ(Rand<int>().Gen(c.m1, c.m2), c.expectedInt)
            << c.raw << " over " << c.m1 << "+" << c.m2;
        EXPECT_DOUBLE_EQ(Rand<double>().Gen(c.m1, c.m2), c.expectedDouble);
    }
}

TEST(RandTemplate, GenRecordsItsArgumentsAndDrawsFromTheSharedSource) {
    Rand<int> rand;
    EXPECT_EQ(rand.t, 1);
    EXPECT_EQ(rand.maxr, 32767.0);
    EXPECT_EQ(rand.rmax, 32767.0);
    seed_random(0);
    rand.Gen(1.0, 2.0);
    EXPECT_EQ(rand.t, 0);
    EXPECT_EQ(rand.minr, 1.0);
    EXPECT_EQ(rand.maxr, 2.0);
    // A second instance continues the same sequence: 346 is the second draw
    // after seed 0, which gives 0 over a width of 32767.
    EXPECT_EQ(Rand<int>().Gen(0.0, 32767.0), 346);
}

}  // namespace
