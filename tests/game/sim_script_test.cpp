// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The script language of skreel-sim: what it accepts, what it refuses, and
// how a run ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sim_expect.h"
#include "sim_program.h"

namespace {

TEST(SimScript, ABadLineStopsTheRunWithStatusTwoAfterAnOrderlyClose) {
    // Several of these are one past a limit: 4294967296 no longer fits 32 bits, 65536 no longer
    // fits 16, and counts and levels start at 1. Others lack an argument or carry one too many.
    const char* badLines[] = {
        "bogus",    "tick 0",       "tick x",     "clock -1",    "clock 4294967296",
        "advance",  "calendar 1.5", "key",        "key up2",     "release nope",
        "key \x01", "type",         "menu 65536", "menu twelve", "level 0",
        "level",    "dump now",     "close now",  "shot",
    };
    for (const char* bad : badLines) {
        SCOPED_TRACE(bad);
        RunResult run = RunSim(std::string("# a comment\n\ndump\n") + bad + "\ndump\n");
        EXPECT_EQ(run.status, 2);
        // A reverse search limited to position 0 tests that the message starts with this text.
        EXPECT_EQ(run.err.rfind("skreel-sim: line 4: ", 0), 0u) << run.err;
        // Only the dump before the bad line; the scores are still saved.
        EXPECT_EQ(run.out, Dump(model::Generate(0, 211, 1), "Ready"));
        EXPECT_EQ(run.scoreFile, ScoreFileWith({}));
    }
}

TEST(SimScript, TheEndOfTheScriptClosesTheProgramEvenWithADialogOpen) {
    // The two menu commands leave a dialog open when the script runs out, and the last script
    // closes the program itself before the end. All must still reach the saving of the scores.
    for (const char* script : {"", "menu 102\n", "menu 305\n", "close\n"}) {
        SCOPED_TRACE(script);
        RunResult run = RunSim(script);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.scoreFile, ScoreFileWith({}));
    }
}

TEST(SimScript, MenuAndLevelAreIgnoredWhileADialogIsOpen) {
    // Skill 212 and level 7 come while dialog 6 is open, so the first dump still shows skill 211
    // on level 1. After escape the same menu command takes effect. Had the ignored ones been kept
    // for later, the second dump would not be level 1 of a fresh game.
    RunResult run = RunSim("menu 102\nmenu 212\nlevel 7\ndump\nkey esc\nmenu 212\ndump\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Dump(model::Generate(0, 211, 1), "Ready", "dialog 6\n") +
                           Dump(model::Generate(0, 212, 1), "Ready"));
}

TEST(SimScript, CommentsBlankLinesAndCarriageReturnsAreSkipped) {
    // Only the last line is a command, and it has both a leading tab and a trailing carriage
    // return to be dropped.
    RunResult run = RunSim("  # indented comment\r\n\r\n   \n\tdump\r\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Dump(model::Generate(0, 211, 1), "Ready"));
}

TEST(SimScript, ShotSavesThePictureAndAFailedShotIsABadLine) {
    const std::string kept = std::string(SIM_TEST_OUTPUT_DIR) + "/sim_board.png";
    // A picture left by an earlier run would otherwise pass the test without a new one being
    // saved.
    std::filesystem::remove(kept);
    RunResult run =
        RunSim("shot board.png\n",
               {.arguments = {"--calendar", "231171"}, .keepFile = "board.png", .keepAs = kept});
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream png(kept, std::ios::binary);
    // The zeros make a missing or short file fail the comparison. The array has no room for a
    // terminator, which is why the string below is built with its length.
    char signature[8] = {};
    png.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    // The directory does not exist, so the command is well formed and fails only when it is
    // carried out.
    RunResult failed = RunSim("shot no/such/dir/board.png\n");
    EXPECT_EQ(failed.status, 2);
    EXPECT_EQ(failed.err.rfind("skreel-sim: line 1: ", 0), 0u) << failed.err;
}

TEST(SimScript, CalendarSetsTheSeedOfTheNextBoard) {
    // The new seed shows once the menu command makes a board, and it stays in force for the level
    // command after it.
    RunResult run = RunSim("calendar 190178\nmenu 101\ndump\nlevel 5\ndump\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Dump(model::Generate(190178, 211, 1), "Ready") +
                           Dump(model::Generate(190178, 211, 5), "Ready"));
}

TEST(SimScript, UnknownOptionsAreRefused) {
    for (auto arguments : std::vector<std::vector<std::string>>{
             {"--seed", "1"}, {"--clock"}, {"--clock", "-5"}, {"--calendar", "soon"}}) {
        RunResult run = RunSim("dump\n", {.arguments = arguments});
        EXPECT_EQ(run.status, 2);
        // The script asks for a dump, so empty output shows that the options are refused before
        // any line of it runs.
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
