// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "world/RandClass.h"

#include <utility>

namespace {

ULONG state = 1;
std::function<int()> replacement;

}  // namespace

int next_random() {
    // A replacement leaves state alone, so the seeded sequence resumes where it stopped.
    if (replacement) return replacement();
    state = state * 22695477u + 1u;
    // Bits 16 to 30 are the draw: seed 1 steps to 22695478 and returns 346.
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

void seed_random(ULONG seed) { state = seed; }

void randomize(long long calendarSeconds) { seed_random(static_cast<ULONG>(calendarSeconds)); }

void replace_random_source(std::function<int()> source) { replacement = std::move(source); }
