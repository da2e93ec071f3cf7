// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// skreel-sim whose script cannot be read, or whose dumps cannot be
// written: the run ends in order with status 1, one line on standard
// error, and the records it made saved.
#include <gtest/gtest.h>

#include <string>

#include "game_runs.h"
#include "tests/support/sim_runner.h"

namespace {

struct IoCase {
    const char* name;
    std::string redirection;  // of skreel-sim in the shell that starts it
    std::string message;      // the start of its one line on standard error
    std::string saved;        // the score file after the run
};

const std::string kWinThenDump = WinLevelOne(4321, "Ann") + "dump\n";

const IoCase kCases[] = {
    {"a folder as the script", "< .", "skreel-sim: cannot read the script: ", ScoreFileWith({})},
    {"standard output closed", ">&-",
     "skreel-sim: cannot write standard output: ", ScoreFileWith({{61, "4321 Ann"}})},
    {"standard output on a full disk", "> /dev/full",
     "skreel-sim: cannot write standard output: ", ScoreFileWith({{61, "4321 Ann"}})},
};

TEST(ScriptInputOutput, AScriptThatCannotBeReadOrDumpsThatCannotBeWrittenEndTheRunWithStatusOne) {
    for (const IoCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const RunResult run =
            RunProgram("sh", kWinThenDump,
                       {.arguments = {"-c",
                                      "exec \"$0\" --calendar " + std::string(kTrappedCalendar) +
                                          " " + c.redirection,
                                      SKREEL_SIM_PATH}});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "not one line: " << run.err;
        ASSERT_TRUE(run.scoreFile);
        EXPECT_EQ(ScoreFileDifference(*run.scoreFile, c.saved), "");
    }
}

}  // namespace
