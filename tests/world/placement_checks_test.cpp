// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "test_board.h"

namespace {

TEST(FindPc, FindsTheLowestOtherPieceOnTheCell) {
    TestBoard board;
    PlayChar probe;
    probe.position(4, 4);
    EXPECT_EQ(find_pc(board.Blocks(), probe), -1) << "empty list";

    board.block(1, 1);
    board.block(4, 4);
    board.block(4, 4);
    EXPECT_EQ(find_pc(board.Blocks(), probe), 1);
    probe.position(4, 5);
    EXPECT_EQ(find_pc(board.Blocks(), probe), -1);

    // A piece never finds itself, only others on its cell.
    SkreelCl& a = board.skreel(7, 7);
    EXPECT_EQ(find_pc(board.Skreels(), a), -1);
    board.skreel(7, 7);
    EXPECT_EQ(find_pc(board.Skreels(), a), 1);
    EXPECT_EQ(find_pc(board.Skreels(), *board.Skreels()[1]), 0);
}

struct TrapCase {
    std::string name;
    std::vector<POINTL> blocks;
    std::vector<POINTL> creatures;
    std::vector<bool> trapped;  // per creature, in list order
};

// The board edge, blocks and other creatures close a cell; anything else,
// the hero's cell included (the hero is in neither list), leaves it open.
const TrapCase kTrapCases[] = {
    {"corner closed by three blocks", {{1, 0}, {0, 1}, {1, 1}}, {{0, 0}}, {true}},
    {"corner with one diagonal open", {{1, 0}, {0, 1}}, {{0, 0}}, {false}},
    {"top right corner", {{29, 19}, {29, 18}, {30, 18}}, {{30, 19}}, {true}},
    {"left edge closed by five blocks", {{0, 4}, {1, 4}, {1, 5}, {1, 6}, {0, 6}}, {{0, 5}}, {true}},
    {"middle of the board, all eight blocks",
     {{4, 4}, {5, 4}, {6, 4}, {4, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}},
     {{5, 5}},
     {true}},
    {"middle with the cell above open",
     {{4, 4}, {5, 4}, {6, 4}, {4, 5}, {6, 5}, {4, 6}, {6, 6}},
     {{5, 5}},
     {false}},
    {"two creatures trap each other in a corner",
     {{0, 1}, {1, 1}, {2, 1}, {2, 0}},
     {{0, 0}, {1, 0}},
     {true, true}},
    {"a pair along the edge with a gap beside the second",
     {{0, 1}, {1, 1}, {2, 1}},
     {{0, 0}, {1, 0}},
     {true, false}},
    {"a creature closes its neighbour in but is itself free",
     {{1, 0}, {1, 1}},
     {{0, 0}, {0, 1}},
     {true, false}},
};

TEST(CheckBadGuys, TrappedCreaturesAreKilledAndCounted) {
    for (const TrapCase& c : kTrapCases) {
        TestBoard board;
        for (const POINTL& b : c.blocks) board.block(b.x, b.y);
        for (const POINTL& s : c.creatures) board.skreel(s.x, s.y);
        int expected = 0;
        for (bool t : c.trapped) expected += t;

        EXPECT_EQ(checkbadguys(board.Blocks(), board.Skreels()), expected) << c.name;
        for (std::size_t i = 0; i < c.creatures.size(); ++i) {
            PlayChar& w = *board.Skreels()[i];
            EXPECT_EQ(w.is_active(), c.trapped[i] ? 0u : 1u) << c.name << ", creature " << i;
            EXPECT_TRUE(IsAt(w, c.creatures[i].x, c.creatures[i].y)) << c.name;
            w.moveold();  // the probe stepped back: the previous cell is its own
            EXPECT_TRUE(IsAt(w, c.creatures[i].x, c.creatures[i].y)) << c.name;
        }
    }
}

TEST(CheckBadGuys, AKilledCreatureStillClosesCellsAndLivesAgainWhenACellOpens) {
    TestBoard board;
    board.blocks({{0, 1}, {1, 1}, {2, 1}});
    BlockCl& gate = board.block(2, 0);
    SkreelCl& corner = board.skreel(0, 0);
    SkreelCl& beside = board.skreel(1, 0);
    ASSERT_EQ(checkbadguys(board.Blocks(), board.Skreels()), 2);

    corner.kill();  // killed creatures close cells as live ones do
    EXPECT_EQ(checkbadguys(board.Blocks(), board.Skreels()), 2);

    gate.position(3, 0);
    EXPECT_EQ(checkbadguys(board.Blocks(), board.Skreels()), 1);
    EXPECT_EQ(beside.is_active(), 1u);
    EXPECT_EQ(corner.is_active(), 0u);
}

// A piece whose range reaches past the board can stand beside it, and
// closes the cell it stands on there as anywhere else.
TEST(CheckBadGuys, CellsBeyondTheBoardCountWhenARangeReachesThem) {
    TestBoard board;
    SkreelCl& creature = board.skreel(0, 5);
    creature.range(-1, -1, kBoardColumns, kBoardRows);
    board.blocks({{0, 4}, {1, 4}, {1, 5}, {1, 6}, {0, 6}});
    EXPECT_EQ(checkbadguys(board.Blocks(), board.Skreels()), 0)
        << "three open cells beyond the left edge";
    for (LONG y : {4, 6}) {
        BlockCl& outside = board.block(0, y);
        outside.range(-1, 0, 0, kBoardRows - 1);
        outside.position(-1, y);
    }
    EXPECT_EQ(checkbadguys(board.Blocks(), board.Skreels()), 0)
        << "one open cell beyond the left edge";
    board.skreel(0, 0).range(-2, 0, 0, kBoardRows - 1);  // free to go further left
    board.Skreels()[1]->position(-1, 5);
    EXPECT_EQ(checkbadguys(board.Blocks(), board.Skreels()), 1);
    EXPECT_EQ(creature.is_active(), 0u);
}

// Crowded random boards against the rule read straight off the cells: a
// neighbour is closed when it lies off the board or any other piece of
// either list stands on it.
TEST(CheckBadGuys, AgreesWithTheRuleOnCrowdedRandomBoards) {
    std::mt19937 random(7);
    int trappedSeen = 0;
    for (int round = 0; round < 200; ++round) {
        TestBoard board;
        std::vector<POINTL> pieces;
        auto cell = [&] {
            return POINTL{LONG(random() % kBoardColumns), LONG(random() % kBoardRows)};
        };
        for (int b = 0; b < 550; ++b) {
            pieces.push_back(cell());
            board.block(pieces.back().x, pieces.back().y);
        }
        std::vector<POINTL> creatures;
        for (int k = 0; k < 6; ++k) {
            const POINTL c = cell();
            board.skreel(c.x, c.y);
            creatures.push_back(c);
        }
        int expected = 0;
        std::vector<bool> trapped;
        for (std::size_t k = 0; k < creatures.size(); ++k) {
            int closed = 0;
            for (LONG dx = -1; dx <= 1; ++dx) {
                for (LONG dy = -1; dy <= 1; ++dy) {
                    if (dx == 0 && dy == 0) continue;
                    const POINTL n{creatures[k].x + dx, creatures[k].y + dy};
                    bool taken = n.x < 0 || n.y < 0 || n.x >= kBoardColumns || n.y >= kBoardRows;
                    for (const POINTL& p : pieces) taken = taken || (p.x == n.x && p.y == n.y);
                    for (std::size_t o = 0; o < creatures.size(); ++o)
                        taken = taken || (o != k && creatures[o].x == n.x && creatures[o].y == n.y);
                    closed += taken;
                }
            }
            trapped.push_back(closed == 8);
            expected += closed == 8;
        }
        trappedSeen += expected;
        ASSERT_EQ(checkbadguys(board.Blocks(), board.Skreels()), expected) << "round " << round;
        for (std::size_t k = 0; k < creatures.size(); ++k)
            ASSERT_EQ(board.Skreels()[k]->is_active(), trapped[k] ? 0u : 1u)
                << "round " << round << ", creature " << k;
    }
    EXPECT_GT(trappedSeen, 20)
        << "the boards should trap creatures often enough to test both answers";
}

struct NearCase {
    POINTL hero;
    std::vector<POINTL> creatures;
    int expected;
};

TEST(CheckHero, ACreatureOnAnyOfTheEightNeighbourCellsCatchesTheHero) {
    const NearCase kCases[] = {
        {{0, 0}, {{1, 1}}, 1},
        {{0, 0}, {{0, 1}}, 1},
        {{0, 0}, {{1, 0}}, 1},
        {{0, 0}, {{2, 2}}, 0},
        {{0, 0}, {{0, 2}}, 0},
        {{0, 0}, {{30, 19}, {30, 0}}, 0},
        {{30, 19}, {{29, 18}}, 1},
        {{10, 10}, {{9, 11}}, 1},
        {{10, 10}, {{11, 9}}, 1},
        {{10, 10}, {{12, 10}}, 0},
        {{10, 10}, {{10, 10}}, 0},
        {{0, 5}, {{30, 5}, {30, 4}}, 0},
        {{10, 10}, {{10, 10}, {20, 3}, {10, 11}}, 1},
    };
    for (const NearCase& c : kCases) {
        TestBoard board;
        for (const POINTL& s : c.creatures) board.skreel(s.x, s.y).kill();
        HeroCl& hero = board.hero(c.hero.x, c.hero.y);
        EXPECT_EQ(checkhero(board.Skreels(), hero), c.expected)
            << "hero at (" << c.hero.x << "," << c.hero.y << ") first creature at ("
            << c.creatures[0].x << "," << c.creatures[0].y << ")";
        EXPECT_TRUE(IsAt(hero, c.hero.x, c.hero.y));
    }
}

// The hero pushes the line of blocks above a trapped creature aside and
// steps into the freed cell next to it: the creature is free again (the
// hero's cell is open) and has caught the hero.
TEST(CheckHero, FreeingATrappedCreatureByStandingNextToIt) {
    TestBoard board;
    board.blocks({{4, 0}, {4, 1}, {5, 1}, {6, 1}, {6, 0}});
    SkreelCl& creature = board.skreel(5, 0);
    HeroCl& hero = board.hero(7, 1);
    ASSERT_EQ(checkbadguys(board.Blocks(), board.Skreels()), 1);
    ASSERT_EQ(checkhero(board.Skreels(), hero), 0);

    DirClass left;
    left.set(-1, 0);
    ASSERT_EQ(move(board.Blocks(), board.Skreels(), hero, left, 0), 1);
    ASSERT_TRUE(IsAt(hero, 6, 1));
    EXPECT_EQ(checkbadguys(board.Blocks(), board.Skreels()), 0);
    EXPECT_EQ(creature.is_active(), 1u);
    EXPECT_EQ(checkhero(board.Skreels(), hero), 1);
}

}  // namespace
