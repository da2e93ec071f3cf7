// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The text of a replay file, built by a test from the commands a headless
// script would give, as the real display would have given them: each
// command a batch of its own, a key pressed and released within it, the
// clock moved only by advance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ReplayFileBuilder {
public:
    ReplayFileBuilder(long long calendar, std::uint32_t clock,
                      const std::string& skill = "beginner");

    // A key of the headless scripts: up down left right home pgup end pgdn,
    // enter, esc, space, f2.
    ReplayFileBuilder& Key(const std::string& name);
    // Text typed, as the real keyboard gives it, in one batch.
    ReplayFileBuilder& Type(const std::string& text);
    ReplayFileBuilder& Tick(int count = 1);
    // The next batch comes this much later.
    ReplayFileBuilder& Advance(std::uint32_t ms);
    // Read in the next batch.
    ReplayFileBuilder& Calendar(long long seconds);
    // A header line between `length` and `end`: "score 61 7 Zed", "won ...".
    ReplayFileBuilder& Record(const std::string& line);
    ReplayFileBuilder& End(const std::string& line);  // "Caught beginner 2"

    // The whole file; without the batch at `leftOut` when it is not -1, its
    // length line still counting it when `keepLength`.
    std::string Text(int leftOut = -1, bool keepLength = false) const;
    int batches() const { return int(batches_.size()); }

private:
    void Batch(bool tick, const std::string& events);

    long long calendar_;
    std::uint32_t clock_;
    std::string skill_;
    std::vector<std::string> records_;
    std::string end_ = "Ready beginner 1";
    struct Lines {
        std::uint32_t delta;
        std::string lines;
    };
    std::vector<Lines> batches_;
    std::uint32_t pendingDelta_ = 0;
    std::string pendingCalendar_;
};
