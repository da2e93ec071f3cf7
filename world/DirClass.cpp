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

// Where each of the nine directions with components -1, 0 or 1 turns to,
// looked up rather than searched: the check of every tick turns eight
// times for each creature.
struct Turns {
    DirClass::Pos next[9];
};

constexpr int Slot(DirClass::Pos p) { return (p.x + 1) * 3 + (p.y + 1); }

constexpr Turns TurnsAlong(const Ring& ring) {
    Turns turns{};
    for (int i = 0; i < 9; ++i) turns.next[i] = {i / 3 - 1, i % 3 - 1};
    for (int i = 0; i < 8; ++i) turns.next[Slot(ring[i])] = ring[i + 1];
    return turns;
}

constexpr Turns kCounterClockwise = TurnsAlong(kCounterClockwiseRing);
constexpr Turns kClockwise = TurnsAlong(kClockwiseRing);

DirClass::Pos Successor(const Turns& turns, DirClass::Pos from) {
    if (from.x < -1 || from.x > 1 || from.y < -1 || from.y > 1) return from;
    return turns.next[Slot(from)];
}

}  // namespace

void DirClass::rotateCCW() { DPos = Successor(kCounterClockwise, DPos); }

void DirClass::rotateCW() { DPos = Successor(kClockwise, DPos); }
