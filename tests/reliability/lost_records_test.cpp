// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Records lost in play rather than at the save: a time of 0 marks a level
// without a best time, so no completion may ever be stored as one.
#include <gtest/gtest.h>

#include <string>

#include "game_runs.h"
#include "tests/support/sim_runner.h"

namespace {

// The clock does not move between the set-up and the end of the level: the
// level is won in no time at all, faster than any record.
TEST(LostRecords, ALevelWonInNoTimeKeepsABestTime) {
    RunArea area;
    WriteBytes(area.scoreFile(), ScoreFileWith({{61, "9000 Bob"}}));
    const Finished run =
        RunScript(SimLaunch(area), "key up\ntick\ntick\ntype Ann\nkey enter\ndump\n");
    EXPECT_TRUE(run.ending.exited && run.ending.status == 0) << Describe(run.ending);
    ASSERT_NE(run.output.find("state Ready skill 211 level 2"), std::string::npos)
        << "level 1 was not won";
    const std::string record = ScoreFileLine(ReadBytes(area.scoreFile()), 61);
    const unsigned long time = std::stoul(record);
    EXPECT_TRUE(time != 0 && time <= 9000)
        << "line 61 is \"" << record << "\": the best time of level 1 is gone";
}

}  // namespace
