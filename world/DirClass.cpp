// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "world/DirClass.h"

namespace {

// A turn walks its ring of the eight unit directions; the ring closes on its
// first entry again, so the last direction has a successor too.
using Ring = DirClass::Pos[9];

constexpr Ring kCounterClockwiseRing = {{1, 1},  {1, 0},  {1, -1}, {0, -1}, {-1, -1},
                                        {-1, 0}, {-1, 1}, {0, 1},  {1, 1}};
constexpr Ring kClockwiseRing = {{1, 1},  {0, 1},  {-1, 1}, {-1, 0}, {-1, -1},
                                 {0, -1}, {1, -1}, {1, 0},  {1, 1}};

DirClass::Pos Successor(const Ring& ring, DirClass::Pos from) {
    for (int i = 0; i < 8; ++i) {
        if (ring[i].x == from.x && ring[i].y == from.y) return ring[i + 1];
    }
    return from;
}

}  // namespace

void DirClass::rotateCCW() { DPos = Successor(kCounterClockwiseRing, DPos); }

void DirClass::rotateCW() { DPos = Successor(kClockwiseRing, DPos); }
