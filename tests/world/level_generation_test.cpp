// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scripted_draws.h"
#include "world/GameBoard.h"
#include "world/Skill.h"
#include "world/Skreel.h"

namespace {

// Bitmap handles that tell the pictures apart; generation only hands them on.
constexpr HBITMAP kBlockBitmaps[5] = {116, 117, 118, 119, 120};
constexpr HBITMAP kSkreelBitmap = 121;
constexpr HBITMAP kHeroBitmap = 123;

// A calendar that stands still at `seconds`.
CalendarSource StoppedAt(long long seconds) {
    return [seconds] { return seconds; };
}

class Level : public GameBoard {
public:
    Level(LONG skill, ULONG level, CalendarSource calendar = StoppedAt(0))
        : GameBoard(std::move(calendar)) {
        for (int i = 0; i < 5; ++i) hBM_Block[i] = kBlockBitmaps[i];
        hBM_Skreel = kSkreelBitmap;
        hBM_Hero = kHeroBitmap;
        iCurrentSkill = skill;
        iLevel = level;
    }
    ~Level() { ClearBlocks(); }

    int blockCount() const {
        int n = 0;
        while (Blocks[n] != nullptr) ++n;
        return n;
    }
    const BlockCl& block(int i) const { return static_cast<const BlockCl&>(*Blocks[i]); }
};

// Everything a board is made of, to compare two boards.
std::vector<LONG> Picture(const Level& level) {
    std::vector<LONG> out = {level.badguy, level.Hero->Position.x, level.Hero->Position.y};
    for (int i = 0; level.Blocks[i] != nullptr; ++i) {
        out.insert(out.end(), {level.Blocks[i]->Position.x, level.Blocks[i]->Position.y,
                               LONG(level.block(i).bitmap())});
    }
    for (int i = 0; level.Skreels[i] != nullptr; ++i) {
        out.insert(out.end(), {level.Skreels[i]->Position.x, level.Skreels[i]->Position.y});
    }
    return out;
}

// A piece given the board's rectangle can reach each edge cell and not
// one beyond it.
bool HasBoardRange(PlayChar piece) {
    const struct {
        int x, y, dx, dy;
        unsigned taken;
    } kSteps[] = {{0, 0, -1, 0, 0},  {0, 0, 0, -1, 0},  {30, 19, 1, 0, 0},
                  {30, 19, 0, 1, 0}, {1, 1, -1, -1, 1}, {29, 18, 1, 1, 1}};
    for (const auto& s : kSteps) {
        piece.position(s.x, s.y);
        if (piece.move(s.dx, s.dy) != s.taken) return false;
    }
    return true;
}

const LONG kSkills[] = {Skill::Beginner, Skill::Intermediate, Skill::Expert};

TEST(LevelGeneration, TheBoardFollowsTheRulesOfPlacementForManySeeds) {
    for (long long seed = 0; seed < 120; ++seed) {
        const LONG skill = kSkills[seed % 3];
        Level level(skill, ULONG(1 + seed % 60), StoppedAt(seed * 7919));
        level.GenerateNewGame();
        const std::string where = "seed " + std::to_string(seed);

        int previous = -1;
        for (int i = 0; level.Blocks[i] != nullptr; ++i) {
            const POINTL c = level.Blocks[i]->Position;
            const int order = c.x * 20 + c.y;
            EXPECT_GT(order, previous) << where << ": blocks stand in column order, one per cell";
            previous = order;
            EXPECT_TRUE(HasBoardRange(*level.Blocks[i])) << where;
        }
        ASSERT_GE(level.badguy, 2) << where;
        EXPECT_EQ(level.Skreels[level.badguy], nullptr) << where;
        for (int i = 0; i < level.badguy; ++i) {
            PlayChar& w = *level.Skreels[i];
            EXPECT_EQ(find_pc(level.Blocks, w), -1) << where << ": creature " << i << " on a block";
            EXPECT_EQ(w.id(), i) << where;
            EXPECT_EQ(w.is_active(), 1u) << where;
            EXPECT_EQ(static_cast<SkreelCl&>(w).bmp_Skreel, kSkreelBitmap) << where;
            EXPECT_TRUE(HasBoardRange(w)) << where;
        }
        ASSERT_NE(level.Hero, nullptr);
        EXPECT_EQ(find_pc(level.Blocks, *level.Hero), -1) << where << ": the hero on a block";
        EXPECT_EQ(checkhero(level.Skreels, *level.Hero), 0)
            << where << ": a creature next to the hero";
        EXPECT_EQ(level.Hero->bmp_Hero, kHeroBitmap) << where;
        EXPECT_TRUE(HasBoardRange(*level.Hero)) << where;
    }
}

TEST(LevelGeneration, SeedSkillAndLevelDetermineTheBoard) {
    long long now = 1234567;
    const CalendarSource calendar = [&now] { return now; };
    Level a(Skill::Expert, 12, calendar);
    a.GenerateNewGame();
    const std::vector<LONG> first = Picture(a);

    // A restart within the same second.
    a.ClearBlocks();
    a.GenerateNewGame();
    EXPECT_EQ(Picture(a), first);

    Level b(Skill::Expert, 12, calendar);
    b.GenerateNewGame();
    EXPECT_EQ(Picture(b), first);

    now = 1234568;
    b.ClearBlocks();
    b.GenerateNewGame();
    EXPECT_NE(Picture(b), first);
}

// A board that read the calendar again on its way could be made of two
// seconds' draws; one reading per board also keeps a level's start cheap.
TEST(LevelGeneration, EachBoardReadsTheCalendarOnceBeforeItsFirstDraw) {
    long long reading = 500;
    Level ticking(Skill::Intermediate, 4, [&reading] { return reading++; });
    Level stopped(Skill::Intermediate, 4, StoppedAt(500));
    ticking.GenerateNewGame();
    stopped.GenerateNewGame();
    EXPECT_EQ(reading, 501);
    EXPECT_EQ(Picture(ticking), Picture(stopped));

    ticking.ClearBlocks();
    ticking.GenerateNewGame();
    Level next(Skill::Intermediate, 4, StoppedAt(501));
    next.GenerateNewGame();
    EXPECT_EQ(reading, 502);
    EXPECT_EQ(Picture(ticking), Picture(next));
}

struct Pace {
    ULONG level;
    LONG creatures[3];  // Beginner, Intermediate, Expert
    double moveTime[3];
};

const Pace kPaces[] = {
    {1, {2, 3, 4}, {1200, 1000, 900}},
    {2, {3, 4, 5}, {1150, 950, 850}},
    {5, {3, 4, 5}, {1150, 950, 850}},
    {6, {3, 4, 5}, {1150, 950, 850}},
    {9, {3, 4, 5}, {1150, 950, 850}},
    {10, {4, 5, 6}, {1110, 910, 810}},
    {14, {4, 5, 6}, {1110, 910, 810}},
    {15, {4, 5, 6}, {1080, 880, 780}},
    {19, {4, 5, 6}, {1080, 880, 780}},
    {20, {4, 5, 6}, {1070, 870, 770}},
    {29, {4, 5, 6}, {1070, 870, 770}},
    {30, {4, 5, 6}, {1040, 840, 740}},
    {39, {4, 5, 6}, {1040, 840, 740}},
    {40, {4, 5, 6}, {1000, 800, 700}},
    {49, {4, 5, 6}, {1000, 800, 700}},
    {50, {4, 5, 6}, {1000, 800, 700}},
    {51, {4, 5, 6}, {996, 796, 696}},
    {225, {4, 5, 6}, {300, 100, 0}},
    {226, {4, 5, 6}, {296, 96, -4}},
    {300, {4, 5, 6}, {0, -200, -300}},
    // 4 x level wraps in 32 bits: 4 x 0x40000001 is 4.
    {0x40000001u, {4, 5, 6}, {1196, 996, 896}},
};

TEST(LevelGeneration, CreaturesAndPaceBySkillAndLevel) {
    for (const Pace& p : kPaces) {
        for (int s = 0; s < 3; ++s) {
            Level level(kSkills[s], p.level);
            level.MoveTime = 12345;  // never carried over from the last level
            level.GenerateNewGame();
            EXPECT_EQ(level.badguy, p.creatures[s])
                << "level " << p.level << ", skill " << kSkills[s];
            EXPECT_EQ(level.MoveTime, p.moveTime[s])
                << "level " << p.level << ", skill " << kSkills[s];
        }
    }
}

struct Threshold {
    ULONG level;
    int lastRawWithBlock;
};

// The single-precision threshold, compared with the double draw.
const Threshold kThresholds[] = {{1, 11468}, {2, 11140}, {6, 10813}, {10, 10485}, {15, 10157},
                                 {20, 9502}, {30, 8847}, {40, 8191}, {49, 8191},  {50, 6553}};

TEST(LevelGeneration, ACellGetsABlockUpToTheLevelsRawLimit) {
    for (const Threshold& t : kThresholds) {
        Level level(Skill::Beginner, t.level);
        std::vector<int> script = {t.lastRawWithBlock, 0, t.lastRawWithBlock + 1};
        script.resize(621, 32767);  // the other cells; creatures and hero at (29, 19)
        ScriptedDraws draws(script, 32767);
        level.GenerateNewGame();
        ASSERT_EQ(level.blockCount(), 1) << "level " << t.level;
        EXPECT_EQ(level.Blocks[0]->Position.x, 0);
        EXPECT_EQ(level.Blocks[0]->Position.y, 0);
    }
}

TEST(LevelGeneration, TheBlockPictureFollowsItsDrawAndTheLastOneIsRare) {
    const std::pair<int, int> kPictures[] = {{0, 0},     {8191, 0},  {8192, 1},
                                             {16383, 1}, {16384, 2}, {24575, 2},
                                             {24576, 3}, {32766, 3}, {32767, 4}};
    std::vector<int> script;
    for (const auto& [raw, picture] : kPictures) script.insert(script.end(), {0, raw});
    script.resize(620 + 9, 32767);
    ScriptedDraws draws(script, 32767);
    Level level(Skill::Beginner, 1);
    level.GenerateNewGame();
    ASSERT_EQ(level.blockCount(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(level.block(i).bitmap(), kBlockBitmaps[kPictures[i].second])
            << "picture draw " << kPictures[i].first;
        EXPECT_EQ(level.Blocks[i]->Position.y, i) << "column 0, row by row";
    }
}

// One board drawn by hand: blocks at (0, 0) and (1, 0); creature 0 first
// lands on a block and then at (10, 5); creature 1 on the other block, then
// at (20, 15); the hero first next to creature 0, then on a block, then at
// (12, 5). Nothing is drawn beyond that.
TEST(LevelGeneration, DrawsAreConsumedInTheirOrder) {
    std::vector<int> script = {0, 8192};           // (0, 0), picture 1
    script.insert(script.end(), 19, 32767);        // rest of column 0
    script.insert(script.end(), {0, 32767});       // (1, 0), picture 4
    script.insert(script.end(), 620 - 21, 32767);  // the other cells
    auto cell = [](int x, int y) { return std::vector<int>{DrawFor(x, 30), DrawFor(y, 19)}; };
    for (const auto& xy : {cell(0, 0), cell(10, 5), cell(1, 0), cell(20, 15), cell(11, 6),
                           cell(0, 0), cell(12, 5)}) {
        script.insert(script.end(), xy.begin(), xy.end());
    }
    ScriptedDraws draws(script);
    Level level(Skill::Beginner, 1);
    level.GenerateNewGame();

    EXPECT_EQ(draws.left(), 0u);
    EXPECT_EQ(draws.drawn(), int(script.size()));
    ASSERT_EQ(level.blockCount(), 2);
    EXPECT_TRUE(level.Blocks[0]->Position.x == 0 && level.Blocks[0]->Position.y == 0);
    EXPECT_EQ(level.block(0).bitmap(), kBlockBitmaps[1]);
    EXPECT_TRUE(level.Blocks[1]->Position.x == 1 && level.Blocks[1]->Position.y == 0);
    EXPECT_EQ(level.block(1).bitmap(), kBlockBitmaps[4]);
    ASSERT_EQ(level.badguy, 2);
    EXPECT_TRUE(level.Skreels[0]->Position.x == 10 && level.Skreels[0]->Position.y == 5);
    EXPECT_TRUE(level.Skreels[1]->Position.x == 20 && level.Skreels[1]->Position.y == 15);
    EXPECT_TRUE(level.Hero->Position.x == 12 && level.Hero->Position.y == 5);
}

TEST(LevelGeneration, TheHeroMayStartOnACreaturesCellAndCreaturesMayShareOne) {
    std::vector<int> script(620, 32767);
    for (int i = 0; i < 3; ++i) script.insert(script.end(), {DrawFor(7, 30), DrawFor(7, 19)});
    ScriptedDraws draws(script);
    Level level(Skill::Beginner, 1);
    level.GenerateNewGame();
    EXPECT_EQ(level.blockCount(), 0);
    for (PlayChar* piece :
         {level.Skreels[0], level.Skreels[1], static_cast<PlayChar*>(level.Hero)}) {
        EXPECT_TRUE(piece->Position.x == 7 && piece->Position.y == 7);
    }
}

// Every cell draws a block and every placement draw lands on (0, 0): the
// list keeps 619 blocks and its terminator, the creatures take the one
// free cell, and the hero, which fits nowhere, gets the cell of the block
// nearest the centre.
TEST(LevelGeneration, AFullBoardStillEndsInAPlacedHero) {
    ScriptedDraws draws({}, 0);
    Level level(Skill::Beginner, 1);
    level.GenerateNewGame();
    EXPECT_EQ(level.blockCount(), 618);
    for (int i = 0; i < level.badguy; ++i) {
        EXPECT_TRUE(level.Skreels[i]->Position.x == 30 && level.Skreels[i]->Position.y == 19);
    }
    EXPECT_TRUE(level.Hero->Position.x == 15 && level.Hero->Position.y == 9);
    EXPECT_EQ(find_pc(level.Blocks, *level.Hero), -1);
    EXPECT_EQ(checkhero(level.Skreels, *level.Hero), 0);
}

// No blocks; creatures at (0, 0) and (1, 1); every hero draw lands on
// (0, 0), beside the second creature. The hero takes the first fitting
// cell in column order instead: (0, 3).
TEST(LevelGeneration, AHeroThatNeverDrawsAFittingCellTakesTheFirstOne) {
    std::vector<int> script(620, 32767);
    script.insert(script.end(), {DrawFor(0, 30), DrawFor(0, 19), DrawFor(1, 30), DrawFor(1, 19)});
    ScriptedDraws draws(script, 0);
    Level level(Skill::Beginner, 1);
    level.GenerateNewGame();
    EXPECT_EQ(level.blockCount(), 0);
    EXPECT_TRUE(level.Hero->Position.x == 0 && level.Hero->Position.y == 3);
}

TEST(LevelGeneration, ClearBlocksEmptiesTheListsAndCanRunTwice) {
    Level level(Skill::Intermediate, 3, StoppedAt(5));
    level.GenerateNewGame();
    ASSERT_GT(level.blockCount(), 0);
    level.ClearBlocks();
    EXPECT_EQ(level.Blocks[0], nullptr);
    EXPECT_EQ(level.Skreels[0], nullptr);
    EXPECT_EQ(level.Hero, nullptr);
    level.ClearBlocks();
    EXPECT_EQ(level.Hero, nullptr);
}

}  // namespace
