// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Times only the work of each iteration, not the set-up that puts the board
// back before it: benchmark's own pause and resume read the process clock,
// which costs more than some of the work timed here. Register such
// benchmarks with ->UseManualTime().
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

template <class Reset, class Work>
void TimeEach(benchmark::State& state, Reset reset, Work work) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        reset();
        const Clock::time_point start = Clock::now();
        work();
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
