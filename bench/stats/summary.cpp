// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "bench/stats/summary.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace bench {
namespace {

// Expects sorted values, at least one. Of 10 values, 0.9 gives rank 9 and 0.99 rounds 9.9 up to
// rank 10; ranks count from 1, hence the - 1. The clamp lifts rank 0, from a share of 0, to the
// first value.
double NearestRank(const std::vector<double>& sorted, double share) {
    const auto rank = std::size_t(std::ceil(share * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

std::optional<Summary> Summarise(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    Summary summary;
    summary.count = n;
    summary.min = values.front();
    summary.max = values.back();
    // An even count has two middle values and takes their mean: 1, 2, 3, 4 give 2.5.
    summary.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    summary.p90 = NearestRank(values, 0.9);
    summary.p99 = NearestRank(values, 0.99);
    return summary;
}

std::optional<std::vector<double>> ReadNumbers(std::istream& in) {
    std::vector<double> numbers;
    std::string word;
    while (in >> word) {
        std::size_t used = 0;
        double value = 0;
        try {
            value = std::stod(word, &used);
        } catch (const std::exception&) {
            // stod throws both for a word with no number and for one out of range.
            return std::nullopt;
        }
        // stod stops at the first character it cannot use, so "12ms" is caught by its length;
        // "inf" and "nan" parse whole and are caught by isfinite.
        if (used != word.size() || !std::isfinite(value)) return std::nullopt;
        numbers.push_back(value);
    }
    return numbers;
}

}  // namespace bench
