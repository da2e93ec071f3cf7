#include <gtest/gtest.h>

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
    {"a creature closes its neighbour in but is itself free", {{1, 0}, {1, 1}}, {{0, 0}, {0, 1}},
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

struct NearCase {
    POINTL hero;
    std::vector<POINTL> creatures;
    int expected;
};

TEST(CheckHero, ACreatureOnAnyOfTheEightNeighbourCellsCatchesTheHero) {
    const NearCase kCases[] = {
        {{0, 0}, {{1, 1}}, 1},         {{0, 0}, {{0, 1}}, 1},        {{0, 0}, {{1, 0}}, 1},
        {{0, 0}, {{2, 2}}, 0},         {{0, 0}, {{0, 2}}, 0},        {{0, 0}, {{30, 19}, {30, 0}}, 0},
        {{30, 19}, {{29, 18}}, 1},     {{10, 10}, {{9, 11}}, 1},     {{10, 10}, {{11, 9}}, 1},
        {{10, 10}, {{12, 10}}, 0},     {{10, 10}, {{10, 10}}, 0},    {{0, 5}, {{30, 5}, {30, 4}}, 0},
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
