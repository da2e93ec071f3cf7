// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What a set of measurements of one figure comes down to in the tables:
// its median, and its spread as the least and the greatest value, so that a
// reader sees at once whether a difference between two programs is larger
// than the noise of a busy machine.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <vector>

namespace bench {

struct Summary {
    std::size_t count = 0;
    double median = 0;
    double min = 0;
    double max = 0;
    // Nearest rank: the least value that at least this share of all is at
    // or below, so a figure "within X ms for 99 %" holds for real presses.
    double p90 = 0;
    double p99 = 0;
};

// Nothing for no values: a median of nothing is no figure, not zero.
std::optional<Summary> Summarise(std::vector<double> values);

// Finite numbers separated by white space, to the end of the stream;
// nothing when any word is not one, so a stray line of a log is never
// read as a measurement.
std::optional<std::vector<double>> ReadNumbers(std::istream& in);

}  // namespace bench
