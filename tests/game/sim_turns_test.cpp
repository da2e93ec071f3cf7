// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The turn cycle through skreel-sim: keys, the creatures' pace, captures.
#include <gtest/gtest.h>

#include "sim_expect.h"
#include "sim_program.h"

namespace {

std::vector<std::string> Calendar(uint32_t seed) { return {"--calendar", std::to_string(seed)}; }

TEST(SimTurns, EveryDirectionKeyStartsPlayAndStepsTheHero) {
    const uint32_t seed = 1;
    for (const DirectionKey& key : kDirectionKeys) {
        SCOPED_TRACE(key.name);
        model::Board board = model::Generate(seed, 211, 1);
        RunResult run =
            RunSim(std::string("key ") + key.name + "\ndump\n", {.arguments = Calendar(seed)});
        board.MoveHero(key.dx, key.dy);  // a refused step leaves the hero, yet play starts
        EXPECT_EQ(run.out, Dump(board, "Playing"));
    }
}

TEST(SimTurns, KeysThatAreNoDirectionPressLeaveTheLevelReady) {
    for (const char* line :
         {"release up", "key a", "key 8", "key tab", "key enter", "key esc", "type hello"}) {
        SCOPED_TRACE(line);
        RunResult run = RunSim(std::string(line) + "\ndump\n");
        EXPECT_EQ(run.out, Dump(model::Generate(0, 211, 1), "Ready"));
    }
}

// A board on which, after the hero's first step up, every creature can step
// straight toward him, and after that step none is trapped or next to him.
bool CreaturesStepStraight(model::Board board) {
    board.MoveHero(0, 1);
    for (int i = 0; i < int(board.creatures.size()); ++i)
        if (!board.StraightStep(i)) return false;
    return board.CheckTrapped() == 0 && !board.HeroCaught();
}

TEST(SimTurns, CreaturesStepOnlyWhenMoreThanMoveTimeHasPassed) {
    const uint32_t seed = FirstSeed(211, 1, CreaturesStepStraight);
    model::Board board = model::Generate(seed, 211, 1);
    board.MoveHero(0, 1);
    const model::Board beforeStep = board;
    for (int i = 0; i < int(board.creatures.size()); ++i) board.StraightStep(i);

    // Across a wrap of the millisecond count, too.
    for (const char* clock : {"0", "4294967000", "4294966096"}) {
        SCOPED_TRACE(clock);
        RunResult run =
            RunSim("key up\nadvance 1200\ntick\ndump\nadvance 1\ntick\ndump\n",
                   {.arguments = {"--calendar", std::to_string(seed), "--clock", clock}});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, Dump(beforeStep, "Playing") + Dump(board, "Playing"));
    }
}

TEST(SimTurns, AnyKeyMessageInPlayLetsADueStepHappenFirst) {
    const uint32_t seed = FirstSeed(211, 1, CreaturesStepStraight);
    model::Board board = model::Generate(seed, 211, 1);
    board.MoveHero(0, 1);
    for (int i = 0; i < int(board.creatures.size()); ++i) board.StraightStep(i);
    // Key messages make no checks; the creatures keep the flags they were made with.
    for (const char* line : {"release up", "key x", "release x", "key tab"}) {
        SCOPED_TRACE(line);
        RunResult run = RunSim(std::string("key up\nadvance 1201\n") + line + "\ndump\n",
                               {.arguments = Calendar(seed)});
        EXPECT_EQ(run.out, Dump(board, "Playing"));
    }
}

TEST(SimTurns, TheFirstStepComesAtTheFirstTickAfterTheFirstKeyOnceDue) {
    const uint32_t seed = FirstSeed(211, 1, CreaturesStepStraight);
    model::Board board = model::Generate(seed, 211, 1);
    board.MoveHero(0, 1);
    for (int i = 0; i < int(board.creatures.size()); ++i) board.StraightStep(i);
    board.CheckTrapped();
    // The wait in Ready counts: the creatures' last step is the game's start.
    RunResult run =
        RunSim("advance 5000\ntick\nkey up\ntick\ndump\n", {.arguments = Calendar(seed)});
    EXPECT_EQ(run.out, Dump(board, "Playing"));
}

// A board and a direction in which the hero's first step lands next to a
// creature without trapping them all.
struct CaptureStep {
    uint32_t seed;
    DirectionKey key;
};

CaptureStep FindCapture(int skill, unsigned level) {
    DirectionKey found{};
    uint32_t seed = FirstSeed(skill, level, [&](const model::Board& generated) {
        for (const DirectionKey& key : kDirectionKeys) {
            model::Board board = generated;
            if (board.MoveHero(key.dx, key.dy) &&
                board.CheckTrapped() != int(board.creatures.size()) && board.HeroCaught()) {
                found = key;
                return true;
            }
        }
        return false;
    });
    return {seed, found};
}

TEST(SimTurns, CaughtOnLevelOneEndsTheGameWithoutADialog) {
    const CaptureStep capture = FindCapture(211, 1);
    model::Board board = model::Generate(capture.seed, 211, 1);
    board.MoveHero(capture.key.dx, capture.key.dy);
    board.CheckTrapped();
    // After the capture keys do nothing and the creatures stand still.
    RunResult run = RunSim(
        std::string("key ") + capture.key.name + "\ntick\ndump\nkey up\nadvance 5000\ntick\ndump\n",
        {.arguments = Calendar(capture.seed)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Dump(board, "Caught") + Dump(board, "Caught"));
    EXPECT_EQ(run.scoreFile, ScoreFileWith({}));
}

}  // namespace
