// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The timing a run must show before it is ranked, at the edges: the
// calendar's 2 s (and its rounding to whole seconds) and the upload slack.
#include "app/records/run_timing.h"

#include <gtest/gtest.h>

namespace {

constexpr long long kBoard = 1'798'200'000;
constexpr long long kIssued = kBoard * 1000 + 400;

// A recording from the ticket's board: a read at the start, and one more
// `laterSecond` read `atMs` into the run, which lasts `spanMs`.
Replay Recorded(long long atMs, long long laterSecond, unsigned spanMs) {
    Replay replay;
    replay.format = kReplayBatchFormat;
    replay.calendar = kBoard;
    replay.skill = 211;
    replay.batches.push_back({0, kBoard, {}, false});
    replay.batches.push_back({std::uint32_t(atMs), laterSecond, {}, true});
    replay.batches.push_back({std::uint32_t(spanMs - atMs), std::nullopt, {}, true});
    return replay;
}

TEST(RunTiming, CalendarReadsFollowTheClockWithinTwoSecondsAndTheRounding) {
    const Ticket ticket{"t", 211, std::nullopt, std::nullopt, kBoard, kIssued, false};
    const struct {
        const char* what;
        long long atMs, second;
        bool refused;
    } cases[] = {
        {"on time", 10'000, kBoard + 10, false},
        {"a read in the second before", 10'999, kBoard + 10, false},
        {"2 s late and the rounding", 10'000, kBoard + 12, false},
        {"3 s late", 10'000, kBoard + 13, true},
        {"2 s early and the rounding", 10'000, kBoard + 8, false},
        {"3 s early", 10'000, kBoard + 7, true},
        {"another day's board", 10'000, kBoard + 86'400, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fault =
            TimingFault(Recorded(c.atMs, c.second, 20'000), ticket, kIssued + 20'000, {});
        EXPECT_EQ(fault.has_value(), c.refused) << fault.value_or("");
        if (fault) {
            EXPECT_NE(fault->find("off the run's clock"), std::string::npos) << *fault;
        }
    }
}

TEST(RunTiming, ARunArrivesWithinItsSpanAndTheSlackAfterItsTicket) {
    const Ticket ticket{"t", 211, std::nullopt, std::nullopt, kBoard, kIssued, false};
    const Replay replay = Recorded(1000, kBoard + 1, 60'000);
    EXPECT_EQ(ReplaySpanMs(replay), 60'000u);
    const TimingRules rules{5'000, 2};
    EXPECT_FALSE(TimingFault(replay, ticket, kIssued + 65'000, rules));
    const auto late = TimingFault(replay, ticket, kIssued + 65'001, rules);
    ASSERT_TRUE(late);
    EXPECT_EQ(*late,
              "the run arrived 65.0 s after its ticket, more than its 60.0 s of play and "
              "5.0 s to send it");
}

}  // namespace
