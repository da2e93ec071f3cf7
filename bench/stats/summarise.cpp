// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The figures of bench/compare.sh's tables: reads numbers from standard
// input and prints, on one line,
//
//   COUNT MEDIAN MIN MAX P90 P99
//
// or "0 - - - - -" when there were none. A word that is not a number is
// refused with status 2 rather than dropped.
#include <cstdio>
#include <iostream>

#include "bench/stats/summary.h"

int main() {
    const auto numbers = bench::ReadNumbers(std::cin);
    if (!numbers) {
        std::fputs("summarise: standard input holds a word that is not a number\n", stderr);
        return 2;
    }
    const auto summary = bench::Summarise(*numbers);
    if (!summary) {
        std::puts("0 - - - - -");
        return 0;
    }
    std::printf("%zu %g %g %g %g %g\n", summary->count, summary->median, summary->min, summary->max,
                summary->p90, summary->p99);
    return 0;
}
