// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Whole runs from start-up to the saved score file.
#include <gtest/gtest.h>

#include "sim_expect.h"
#include "sim_program.h"

namespace {

TEST(SimStartUp, FirstLevelIsBeginnerLevelOneFromTheCalendar) {
    // Seed 0 is also what runs without the option start from, as other tests here expect.
    for (uint32_t seed : {0u, 1u, 231171u, 1700000000u}) {
        SCOPED_TRACE(seed);
        RunResult run = RunSim("dump\n", {.arguments = {"--calendar", std::to_string(seed)}});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, Dump(model::Generate(seed, 211, 1), "Ready"));
    }
}

TEST(SimStartUp, WithoutAScoreFileAnEmptyOneIsWritten) {
    RunResult run = RunSim("menu 102\ndump\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // Three empty lists.
    EXPECT_EQ(run.out, Dump(model::Generate(0, 211, 1), "Ready", "dialog 6\n"));
    // The score file is optional in the result, and the lines below look inside it, so the test
    // must stop here if none was written.
    ASSERT_TRUE(run.scoreFile);
    // The length is checked as a plain number too, so that it does not rest on the ScoreFileWith
    // helper alone.
    EXPECT_EQ(run.scoreFile->size(), 2640u);
    EXPECT_EQ(*run.scoreFile, ScoreFileWith({}));
}

TEST(SimStartUp, HighScoresListTheTablesAndTheFileComesBackByteForByte) {
    // Entries from 1, 21 and 41 fill the lists 101, 102 and 103; entry 61 is a best time and
    // appears in none. In the lists the number is set right in three places, so 7 becomes "  7"
    // and 12 becomes " 12". One space ends the number and the rest is the name, which may begin
    // with a space, as in entry 2, or be empty, as in entry 41.
    const std::string file = ScoreFileWith(
        {{1, "7 Ann Lee"}, {2, "3  two spaces"}, {21, "12 Ivo"}, {41, "1 "}, {61, "9999 Zed"}});
    RunResult run = RunSim("menu 102\ndump\nkey enter\ndump\n", {.scoreFile = file});
    EXPECT_EQ(run.status, 0) << run.err;
    const model::Board board = model::Generate(0, 211, 1);
    EXPECT_EQ(run.out, Dump(board, "Ready",
                            "dialog 6\n"
                            "list 101 \"  7 Ann Lee\"\n"
                            "list 101 \"  3  two spaces\"\n"
                            "list 102 \" 12 Ivo\"\n"
                            "list 103 \"  1 \"\n") +
                           Dump(board, "Ready"));
    // Showing the tables must not tidy them: the odd names come back unchanged.
    EXPECT_EQ(run.scoreFile, file);
}

TEST(SimStartUp, AboutBoxOpensAndClosesWithOkOrEscape) {
    for (const char* closer : {"key enter", "key esc"}) {
        SCOPED_TRACE(closer);
        RunResult run = RunSim(std::string("menu 305\ndump\n") + closer + "\ndump\n");
        const model::Board board = model::Generate(0, 211, 1);
        // The box appears only in the first dump, and the board and its state are the same before
        // and after.
        EXPECT_EQ(run.out, Dump(board, "Ready", "dialog 5\n") + Dump(board, "Ready"));
    }
}

}  // namespace
