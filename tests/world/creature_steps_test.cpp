// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "direction_signs.h"
#include "scripted_draws.h"
#include "test_board.h"

namespace {

// Raw values that give each pair order: 1 tries the rotateCCW side first,
// 2 the rotateCW side, 3 passes the pair over.
constexpr int kCounterClockwiseFirst = 16383;
constexpr int kClockwiseFirst = 16384;
constexpr int kSkipPair = 32767;

TEST(CanMoveSkreel, StepsOnlyIntoACellFreeOfBlocksCreaturesAndTheHero) {
    struct Case {
        std::string name;
        Signs dir;
        bool moved;
    };
    // The creature at (0, 5); a block above it, a killed creature to the
    // right, the hero below; left is off the board; the rest is open.
    const Case kCases[] = {
        {"block", {0, 1}, false},        {"creature", {1, 0}, false},
        {"hero", {0, -1}, false},        {"off the board", {-1, 0}, false},
        {"open diagonal", {1, 1}, true},
    };
    for (const Case& c : kCases) {
        TestBoard board;
        board.block(0, 6);
        SkreelCl& w = board.skreel(0, 5);
        board.skreel(1, 5).kill();
        HeroCl& hero = board.hero(0, 4);
        EXPECT_EQ(canmoveskreel(board.Blocks(), board.Skreels(), hero, Dir(c.dir.x, c.dir.y), 0, 0),
                  c.moved ? 1u : 0u)
            << c.name;
        if (c.moved) {
            EXPECT_TRUE(IsAt(w, 1, 6)) << c.name;
        } else {
            EXPECT_TRUE(IsAt(w, 0, 5)) << c.name;
        }
    }
}

// The creature at (15, 10) sees the hero straight above it: D is (0, 1).
// Its candidates, worked out from the turn tables, in the order tried for
// each pair order; the repeats of the quarter turns (tries 8 and 9) are
// left out, as they test cells already refused.
const POINTL kCreature = {15, 10};
const Signs kCandidatesCCWFirst[] = {{0, 1},  {1, 1},   {-1, 1}, {1, 0},
                                     {-1, 0}, {-1, -1}, {1, -1}, {0, -1}};
const Signs kCandidatesCWFirst[] = {{0, 1}, {-1, 1}, {1, 1},   {-1, 0},
                                    {1, 0}, {1, -1}, {-1, -1}, {0, -1}};
// Draws made by the time candidate k is taken: one per pair reached, none
// for the straight step.
const int kDrawsWhenTaken[] = {0, 1, 1, 2, 2, 3, 3, 4};

TEST(MoveSkreels, TakesTheFirstOpenCandidateInTheTenTryOrder) {
    struct Order {
        int draw;
        const Signs* candidates;
    };
    for (const Order& order : {Order{kCounterClockwiseFirst, kCandidatesCCWFirst},
                               Order{kClockwiseFirst, kCandidatesCWFirst}}) {
        for (int k = 0; k < 8; ++k) {
            TestBoard board;
            for (int j = 0; j < k; ++j) {
                board.block(kCreature.x + order.candidates[j].x,
                            kCreature.y + order.candidates[j].y);
            }
            SkreelCl& w = board.skreel(kCreature.x, kCreature.y);
            HeroCl& hero = board.hero(15, 15);
            ScriptedDraws draws({}, order.draw);

            moveSkreels(board.Blocks(), board.Skreels(), hero, 0);
            EXPECT_TRUE(
                IsAt(w, kCreature.x + order.candidates[k].x, kCreature.y + order.candidates[k].y))
                << "draw " << order.draw << ", first open candidate " << k << ", now at ("
                << w.Position.x << "," << w.Position.y << ")";
            EXPECT_EQ(draws.drawn(), kDrawsWhenTaken[k])
                << "draw " << order.draw << ", candidate " << k;
        }
    }
}

TEST(MoveSkreels, APassedPairIsNotTriedLaterButItsDrawsAreStillMade) {
    struct Case {
        std::string name;
        std::vector<int> draws;
        Signs open;  // the only open neighbour
        bool moves;
    };
    const Case kCases[] = {
        // The eighth turns of D are never tried again.
        {"eighth pair passed",
         {kSkipPair, kCounterClockwiseFirst, kCounterClockwiseFirst, kCounterClockwiseFirst},
         {1, 1},
         false},
        // The quarter turns of the reverse are the same cells.
        {"quarter pair passed",
         {kCounterClockwiseFirst, kSkipPair, kCounterClockwiseFirst, kCounterClockwiseFirst},
         {1, 0},
         true},
        {"both pairs of the reverse passed",
         {kCounterClockwiseFirst, kCounterClockwiseFirst, kSkipPair, kSkipPair},
         {0, -1},
         true},
    };
    for (const Case& c : kCases) {
        TestBoard board;
        board.wallIn(kCreature, {{kCreature.x + c.open.x, kCreature.y + c.open.y}});
        SkreelCl& w = board.skreel(kCreature.x, kCreature.y);
        HeroCl& hero = board.hero(15, 15);
        ScriptedDraws draws(c.draws);

        moveSkreels(board.Blocks(), board.Skreels(), hero, 0);
        const POINTL to =
            c.moves ? POINTL{kCreature.x + c.open.x, kCreature.y + c.open.y} : kCreature;
        EXPECT_TRUE(IsAt(w, to.x, to.y)) << c.name;
        EXPECT_EQ(draws.left(), 0u) << c.name;
    }
}

TEST(MoveSkreels, CreaturesThatCannotOrMustNotMoveStay) {
    struct Case {
        std::string name;
        POINTL creature;
        bool killed;
        std::vector<POINTL> blocks;
        POINTL hero;
        int draws;
    };
    const Case kCases[] = {
        {"killed, with open cells all round", {10, 10}, true, {}, {10, 15}, 0},
        {"standing on the hero's cell", {10, 10}, false, {}, {10, 10}, 4},
        {"the only open neighbour holds the hero", {0, 0}, false, {{1, 0}, {0, 1}}, {1, 1}, 4},
    };
    for (const Case& c : kCases) {
        TestBoard board;
        for (const POINTL& b : c.blocks) board.block(b.x, b.y);
        SkreelCl& w = board.skreel(c.creature.x, c.creature.y);
        if (c.killed) w.kill();
        HeroCl& hero = board.hero(c.hero.x, c.hero.y);
        ScriptedDraws draws({}, kCounterClockwiseFirst);

        moveSkreels(board.Blocks(), board.Skreels(), hero, 0);
        EXPECT_TRUE(IsAt(w, c.creature.x, c.creature.y)) << c.name;
        EXPECT_EQ(draws.drawn(), c.draws) << c.name;
    }
}

// Both want (11, 11); the earlier one takes it, and the later one, refused
// there, takes its first side step.
TEST(MoveSkreels, TheEarlierCreatureWinsACellBothWant) {
    TestBoard board;
    SkreelCl& first = board.skreel(10, 10);
    SkreelCl& second = board.skreel(12, 10);
    HeroCl& hero = board.hero(11, 15);
    ScriptedDraws draws({}, kCounterClockwiseFirst);

    moveSkreels(board.Blocks(), board.Skreels(), hero, 0);
    EXPECT_TRUE(IsAt(first, 11, 11));
    EXPECT_TRUE(IsAt(second, 12, 11)) << "rotateCCW of (-1, 1) is (0, 1)";
    EXPECT_EQ(draws.drawn(), 1);
}

}  // namespace
