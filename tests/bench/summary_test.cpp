// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "bench/stats/summary.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Pins down the figures bench::Summarise gives and the input bench::ReadNumbers accepts. One
// parameterised test runs over a table of cases that carry their values and expected figures;
// separate tests cover empty input and parsing.
struct SummaryCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<double> values;
    double median, min, max, p90, p99;
};

// gtest finds this by argument-dependent lookup and shows a case by its name instead of its bytes.
void PrintTo(const SummaryCase& c, std::ostream* out) { *out << c.name; }

class SummariseTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(SummariseTest, GivesMedianSpreadAndRanks) {
    const SummaryCase& c = GetParam();
    const auto summary = bench::Summarise(c.values);
    // Ends the test on an empty result, which the lines below would dereference.
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->count, c.values.size());
    EXPECT_DOUBLE_EQ(summary->median, c.median);
    EXPECT_DOUBLE_EQ(summary->min, c.min);
    EXPECT_DOUBLE_EQ(summary->max, c.max);
    EXPECT_DOUBLE_EQ(summary->p90, c.p90);
    EXPECT_DOUBLE_EQ(summary->p99, c.p99);
}

// Counts down, so the ranks come out right only when the values are put in order first.
std::vector<double> OneToHundred() {
    std::vector<double> values;
    for (int i = 100; i >= 1; --i) values.push_back(i);
    return values;
}

// The expected percentiles are nearest ranks, not interpolated: p90 of five values is rank
// ceil(4.5) = 5, the largest, and of a hundred it is rank 90. An even count takes the mean of the
// middle two, (2 + 3) / 2 = 2.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummariseTest,
    testing::Values(SummaryCase{"one", {4.5}, 4.5, 4.5, 4.5, 4.5, 4.5},
                    // Rounds arrive in the order they ran, not sorted.
                    SummaryCase{"odd_unsorted", {9, 1, 5, 3, 7}, 5, 1, 9, 9, 9},
                    SummaryCase{"even_takes_the_middle_two", {4, 1, 3, 2}, 2.5, 1, 4, 4, 4},
                    SummaryCase{"repeated", {2, 2, 2, 8}, 2, 2, 8, 8, 8},
                    SummaryCase{"negative", {-3, -1, -2}, -2, -3, -1, -1, -1},
                    // The slowest of a hundred presses is no 99th percentile.
                    SummaryCase{"hundred_ranks", OneToHundred(), 50.5, 1, 100, 90, 99}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SummariseTest, NothingGivesNoFigure) { EXPECT_FALSE(bench::Summarise({})); }

TEST(ReadNumbersTest, ReadsEveryNumberAcrossLines) {
    std::istringstream in(" 1.5 2\n-3e1\t\n\n4 ");
    const auto numbers = bench::ReadNumbers(in);
    ASSERT_TRUE(numbers);
    EXPECT_EQ(*numbers, (std::vector<double>{1.5, 2, -30, 4}));
}

// Blank input is a valid empty list here; it is Summarise that gives no result for one.
TEST(ReadNumbersTest, EmptyInputIsNoNumbers) {
    std::istringstream in("  \n");
    const auto numbers = bench::ReadNumbers(in);
    ASSERT_TRUE(numbers);
    EXPECT_TRUE(numbers->empty());
}

TEST(ReadNumbersTest, RefusesWhatIsNotAFiniteNumber) {
    // One bad token refuses the whole input, good numbers around it included. "1.5ms" and "2,5"
    // begin with a valid number, so reading only the start of a token is not enough.
    for (const char* text : {"1 unanswered 2", "1.5ms", "nan", "inf", "-", "2,5"}) {
        std::istringstream in(text);
        EXPECT_FALSE(bench::ReadNumbers(in)) << text;
    }
}

}  // namespace
