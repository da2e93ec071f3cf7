// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/beep.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

// Checks generated square waves by their length, their pitch and their two sample levels. Pitch is
// measured by counting the places where neighbouring samples differ in being positive, and each
// table row gives the sample count and half periods to expect.
int SignChanges(const std::vector<int16_t>& samples) {
    int changes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        changes += (samples[i] > 0) != (samples[i - 1] > 0);
    return changes;
}

struct ToneCase {
    const char* name;
    int rate;
    ULONG frequency;
    ULONG durationMs;
    std::size_t samples;
    // For example, 100 Hz for 10 ms is one full period, so 2. At 8000 samples a second 30000 Hz
    // cannot be carried, and 80 samples that alternate each time give 80.
    int halfPeriods;  // of the tone that can be heard
};

class SquareTone : public testing::TestWithParam<ToneCase> {};

TEST_P(SquareTone, HasTheLengthAndPitchAsked) {
    const ToneCase& c = GetParam();
    const std::vector<int16_t> wave = SquareWave(c.rate, c.frequency, c.durationMs);
    ASSERT_EQ(wave.size(), c.samples);
    if (wave.empty()) return;
    // A run of n half periods has n - 1 changes inside it; the tolerance of 1 allows for a partial
    // one at the end.
    EXPECT_NEAR(SignChanges(wave), c.halfPeriods - 1, 1);
    for (int16_t sample : wave) ASSERT_TRUE(sample == wave[0] || sample == -wave[0]);
    EXPECT_NE(wave[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Tones, SquareTone,
                         testing::Values(ToneCase{"ErrorBeep", 22050, 100, 10, 220, 2},
                                         ToneCase{"OneKilohertz", 8000, 1000, 50, 400, 100},
                                         ToneCase{"AboveWhatTheRateCarries", 8000, 30000, 10, 80,
                                                  80},
                                         ToneCase{"BelowHearingClampedUp", 8000, 1, 1000, 8000, 40},
                                         ToneCase{"NoDuration", 22050, 440, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pm
