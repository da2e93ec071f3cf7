// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The one random source of the game and the Rand template that scales its
// draws. Every user draws from the same sequence, so a board, and every
// creature decision after it, follows from the seed alone.
#pragma once

#include <functional>

#include "pm/pm.h"

constexpr int kRandomMax = 32767;  // the largest raw value

// The source's next raw value, 0 to kRandomMax.
int next_random();

// Stores the seed as the source's state, unchanged.
void seed_random(ULONG seed);

// Seeds from a calendar time in whole seconds: its low 32 bits are the seed.
void randomize(long long calendarSeconds);

// Tests that must force raw values which no seed produces (a board on which
// every cell draws a block, say) install a replacement; every draw then
// comes from it until an empty one restores the generator.
void replace_random_source(std::function<int()> source);

template <class RType>
class Rand {
public:
    double minr = 0.0;
    double maxr = 32767.0;
    double rmax = 32767.0;
    int t = 1;

    // A value from m1 over a width of m2; both ends can come out, the top
    // one only for the largest raw value.
    RType Gen(double m1, double m2) {
        t = 0;
        minr = m1;
        maxr = m2;
        const int r = next_random();
        return Scale(r / rmax * m2, m1);
    }

private:
    static RType Scale(double fraction, double m1);
};

template <>
inline double Rand<double>::Scale(double fraction, double m1) {
    return fraction + m1;
}

template <>
inline int Rand<int>::Scale(double fraction, double m1) {
    const int a = static_cast<int>(fraction);
    return static_cast<int>(a + m1);
}
