// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// pmskreel itself from the outside: its start without a display and its
// command line. It opens a window, so a build without one leaves this out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_expect.h"
#include "sim_program.h"

namespace {

TEST(ProgramStartUp, WithoutADisplayItFailsReportsAndStillSavesTheScores) {
    const std::string file = ScoreFileWith({{1, "4 Kim"}, {64, "812 Lou"}});
    RunResult run = RunProgram(
        PMSKREEL_PATH, "",
        {.scoreFile = file,
         .environment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=skreel-no-such-driver"}});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("Error Msg"), std::string::npos) << run.err;
    EXPECT_EQ(run.scoreFile, file);
}

// Each way to start without a desktop: the reason in one line, and nothing
// from the libraries below (a Wayland client, the sound libraries of the
// beep).
TEST(ProgramStartUp, WithoutADisplayTheReasonIsTheOneLineOnStandardError) {
    struct Case {
        const char* name;
        std::vector<std::string> environment;
        const char* reason;
    };
    const Case cases[] = {
        {"no session",
         {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"},
         "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"an X server that is not there",
         {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR", "DISPLAY=:65533"},
         "DISPLAY=:65533"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = ScoreFileWith({{1, "4 Kim"}});
        RunResult run =
            RunProgram(PMSKREEL_PATH, "", {.scoreFile = file, .environment = c.environment});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.rfind("Error Msg: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_EQ(run.scoreFile, file);
    }
}

// Asked for help, the version or with a line it does not take, the program
// answers and ends without looking for a display (none is there to find) and
// without touching the score file.
TEST(ProgramCommandLine, AnswersWithoutStartingTheGame) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* out;  // the start of standard output
        const char* err;  // all of standard error
        const char* input = "";
        bool usage = true;  // whether a refusal ends with the usage line
    };
    const char* const usage =
        "usage: pmskreel [--scale N] [--world URL] [--replay FILE] [--help] [--version]\n";
    const char* const scriptReplay =
        "# pmskreel replay 1\n# game pmSkreel 1.0.0\n# start calendar 1 clock 2\n"
        "# end Ready beginner 1\n";
    const Case cases[] = {
        {{"--help"},
         0,
         "usage: pmskreel [--scale N] [--world URL] [--replay FILE] [--help] [--version]\nPush",
         ""},
        {{"--scale", "2", "--help"}, 0, "usage: pmskreel", ""},
        {{"--version"}, 0, "pmSkreel 1.0.0\n", ""},
        {{"--bogus"}, 2, "", "pmskreel: unknown argument \"--bogus\"\n"},
        {{"level"}, 2, "", "pmskreel: unknown argument \"level\"\n"},
        {{"--scale"}, 2, "", "pmskreel: --scale needs a number from 1 to 8\n"},
        {{"--scale", "9"},
         2,
         "",
         "pmskreel: --scale takes a whole number from 1 to 8, not \"9\"\n"},
        {{"--scale", "0"},
         2,
         "",
         "pmskreel: --scale takes a whole number from 1 to 8, not \"0\"\n"},
        {{"--scale", "2x"},
         2,
         "",
         "pmskreel: --scale takes a whole number from 1 to 8, not \"2x\"\n"},
        {{"--replay"}, 2, "", "pmskreel: --replay needs a file\n"},
        // A file that cannot be played is refused before any window opens.
        {{"--replay", "/nonexistent/game.pmreplay"},
         2,
         "",
         "pmskreel: cannot read /nonexistent/game.pmreplay: No such file or directory\n",
         "",
         false},
        {{"--replay", "/dev/stdin"},
         2,
         "",
         "pmskreel: /dev/stdin: line 6: b: needs the ms since the previous batch, 0 to "
         "4294967295\n",
         "# pmskreel replay 2\n# game g\n# start calendar 1 clock 2 skill expert\n# length 0 0\n"
         "# end Ready expert 1\nb x\n",
         false},
        {{"--replay", "/dev/stdin"},
         2,
         "",
         "pmskreel: /dev/stdin: a script for skreel-sim, not a recorded game: check it with "
         "skreel-sim --verify /dev/stdin\n",
         scriptReplay,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
        RunResult run = RunProgram(PMSKREEL_PATH, c.input,
                                   {.arguments = c.arguments,
                                    .environment = {"DISPLAY", "WAYLAND_DISPLAY",
                                                    "SDL_VIDEODRIVER=skreel-no-such-driver"}});
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << run.out;
        // A refusal ends with the usage line.
        EXPECT_EQ(run.err, c.err + std::string(c.status == 2 && c.usage ? usage : ""));
        EXPECT_FALSE(run.scoreFile) << "the score file was written";
    }
}

}  // namespace
