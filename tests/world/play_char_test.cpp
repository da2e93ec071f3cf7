// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "direction_signs.h"
#include "scripted_draws.h"
#include "world/PlayChar.h"
#include "world/RandClass.h"

namespace {

// The piece has no rectangle yet, so a test that needs bounds must call range itself.
PlayChar At(int x, int y) {
    PlayChar p;
    p.position(x, y);
    return p;
}

void ExpectAt(const PlayChar& p, int x, int y) {
    EXPECT_EQ(p.Position.x, x);
    EXPECT_EQ(p.Position.y, y);
}

// With no rectangle set, move returns 1 even for negative cells, while randx and randy leave the
// piece where it is.
TEST(PlayCharSteps, WithoutARectangleEveryStepIsTaken) {
    PlayChar p = At(0, 0);
    EXPECT_EQ(p.move(-3, -40), 1u);
    ExpectAt(p, -3, -40);
    EXPECT_EQ(p.move(Dir(-1, 0)), 1u);
    ExpectAt(p, -4, -40);
    // The script is empty, so the zero count at the end shows that randx and randy take no random
    // value when there is no rectangle to pick from.
    ScriptedDraws none({});
    p.randx();
    p.randy();
    ExpectAt(p, -4, -40);
    EXPECT_EQ(none.drawn(), 0);
}

// A start cell, a step and whether move should accept it. A zero step counts as taken, even in a
// corner.
struct StepCase {
    int x, y, dx, dy;
    bool taken;
};

// Bounds are inclusive on all four sides of the board's rectangle.
const StepCase kBoardSteps[] = {
    {30, 5, 1, 0, false},  {29, 5, 1, 0, true},   {0, 5, -1, 0, false}, {1, 5, -1, 0, true},
    {5, 0, 0, -1, false},  {5, 1, 0, -1, true},   {5, 19, 0, 1, false}, {5, 18, 0, 1, true},
    {0, 0, -1, -1, false}, {30, 19, 1, 1, false}, {29, 18, 1, 1, true}, {30, 19, 0, 0, true},
    {30, 0, 1, -1, false}, {0, 19, 1, -1, true},
};

// The second set of corners swaps both axes and the third swaps only y, so each axis has to be put
// in order separately.
TEST(PlayCharSteps, TheRectangleBoundsStepsWhicheverWayItsCornersAreGiven) {
    const int kCorners[][4] = {{0, 0, 30, 19}, {30, 19, 0, 0}, {0, 19, 30, 0}};
    for (const auto& r : kCorners) {
        for (const StepCase& c : kBoardSteps) {
            PlayChar p = At(c.x, c.y);
            p.range(r[0], r[1], r[2], r[3]);
            EXPECT_EQ(p.move(c.dx, c.dy), c.taken ? 1u : 0u)
                << "(" << c.x << "," << c.y << ") by (" << c.dx << "," << c.dy << ")";
            if (c.taken) {
                ExpectAt(p, c.x + c.dx, c.y + c.dy);
            } else {
                ExpectAt(p, c.x, c.y);
            }
        }
    }
}

TEST(PlayCharSteps, ADirectionMovesOneCellPerAxisAndMoveoldReturns) {
    PlayChar p = At(10, 10);
    p.range(0, 0, 30, 19);
    // Only the signs of a direction count: (5, -3) becomes (1, -1), taking the piece from (10, 10)
    // to (11, 9).
    EXPECT_EQ(p.move(Dir(5, -3)), 1u);
    ExpectAt(p, 11, 9);
    EXPECT_EQ(p.isMoved(), 1u);
    // Reading the flag clears it, so the second call without a move between gives 0.
    EXPECT_EQ(p.isMoved(), 0u);
    // This step reaches (11, 10), and moveold undoes just that one step, back to (11, 9).
    p.move(Dir(0, 1));
    p.moveold();
    ExpectAt(p, 11, 9);
    EXPECT_EQ(p.isMoved(), 0u) << "moveold clears the moved flag";
}

TEST(PlayCharSteps, ARefusedDirectionStillMarksThePieceMovedAndLeavesItInPlace) {
    PlayChar p = At(30, 4);
    p.range(0, 0, 30, 19);
    EXPECT_EQ(p.move(Dir(1, 0)), 0u);
    ExpectAt(p, 30, 4);
    p.moveold();  // the previous cell is the one it stands on
    ExpectAt(p, 30, 4);
    // A second refused step is needed here because moveold has cleared the flag set by the first.
    p.move(Dir(1, 0));
    EXPECT_EQ(p.isMoved(), 1u);
    EXPECT_EQ(p.isMoved(), 0u);
}

// The two pieces differ in id and in being alive, and neither may affect the result. The swapped
// cell (7, 3) must still compare as different from (3, 7).
TEST(PlayCharCells, EqualityComparesTheCellOnly) {
    PlayChar a = At(3, 7);
    PlayChar b = At(3, 7);
    b.setid(5);
    b.kill();
    EXPECT_EQ(a == b, 1u);
    EXPECT_EQ(a != b, 0u);
    for (const PlayChar& other : {At(3, 8), At(4, 7), At(7, 3)}) {
        EXPECT_EQ(a == other, 0u);
        EXPECT_EQ(a != other, 1u);
    }
}

TEST(PlayCharLife, KillLiveAndToggle) {
    PlayChar p;
    EXPECT_EQ(p.is_active(), 1u);
    p.toggle_live();
    EXPECT_EQ(p.is_active(), 0u);
    p.toggle_live();
    EXPECT_EQ(p.is_active(), 1u);
    p.kill();
    p.live();
    EXPECT_EQ(p.is_active(), 1u);
}

// Every raw value once, in order, through randx (or randy) on the board.
std::vector<int> AllRandomCells(void (PlayChar::*pick)(), bool columns) {
    // The script runs upward from 0, so cells[v] is the cell that raw value v gives, and callers
    // can index the result by raw value.
    std::vector<int> all;
    for (int v = 0; v <= kRandomMax; ++v) all.push_back(v);
    ScriptedDraws draws(all);
    std::vector<int> cells;
    PlayChar p = At(7, 7);
    p.range(0, 0, 30, 19);
    for (int v = 0; v <= kRandomMax; ++v) {
        (p.*pick)();
        cells.push_back(columns ? p.Position.x : p.Position.y);
        EXPECT_EQ(columns ? p.Position.y : p.Position.x, 7) << "the other axis stays";
    }
    return cells;
}

// Lowest 0, highest last and last + 1 distinct values together leave no gap. The sorted check adds
// that a larger raw value never gives a smaller cell. The list must not be empty, since the set's
// ends are dereferenced.
void ExpectEveryCellUpTo(const std::vector<int>& cells, int last) {
    std::set<int> seen(cells.begin(), cells.end());
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), last);
    EXPECT_EQ(seen.size(), std::size_t(last + 1));
    EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end()));
}

// The extended-precision quotient keeps column 30 out of reach: even the
// largest raw value lands in column 29, where a double division gives 30.
TEST(PlayCharRandomCells, ColumnsComeOutZeroToTwentyNineForEveryRawValue) {
    const std::vector<int> cells = AllRandomCells(&PlayChar::randx, true);
    ExpectEveryCellUpTo(cells, 29);
    EXPECT_EQ(cells[kRandomMax], 29);
}

TEST(PlayCharRandomCells, RowNineteenComesOutOnlyForTheLargestRawValue) {
    const std::vector<int> cells = AllRandomCells(&PlayChar::randy, false);
    ExpectEveryCellUpTo(cells, 19);
    EXPECT_EQ(cells[kRandomMax], 19);
    // The fraction is dropped: 32766 * 19 / 32767 is just under 19 and gives 18.
    EXPECT_EQ(cells[kRandomMax - 1], 18);
}

TEST(PlayCharRandomCells, AnOffsetRectangleKeepsItsBounds) {
    // Each raw value appears twice because randx and randy take one each, in turn. For 32766,
    // 32766 * 7 / 32767 is just under 7 and truncates to 6, giving (5 + 6, 3 + 6) = (11, 9).
    ScriptedDraws draws({0, 0, 32766, 32766, 32767, 32767});
    PlayChar p;
    p.range(12, 10, 5, 3);  // seven cells across and up: 32767 divides evenly
    const POINTL kExpected[] = {{5, 3}, {11, 9}, {12, 10}};
    for (const POINTL& e : kExpected) {
        p.randx();
        p.randy();
        ExpectAt(p, e.x, e.y);
    }
}

}  // namespace
