// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// skreel-sim against scripts that are wrong in every way a file can be:
// each ends the run with one clear line on standard error and status 2,
// after closing the game in order with the records of the run saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game_runs.h"
#include "tests/support/child_process.h"
#include "tests/support/sim_runner.h"

namespace {

// The run wins a level before the bad line, so there is a record to keep.
const std::string kBefore = WinLevelOne(4321, "Ann") + "dump\n";
constexpr int kBadLineNumber = 8;
const std::string kSaved = ScoreFileWith({{61, "4321 Ann"}});

// One line, safe to show on a terminal, short enough to read.
::testing::AssertionResult IsClearMessage(const std::string& err, int line = kBadLineNumber) {
    const std::string start = "skreel-sim: line " + std::to_string(line) + ": ";
    if (err.rfind(start, 0) != 0)
        return ::testing::AssertionFailure() << "no \"" << start << "\" prefix";
    if (err.size() > 300) return ::testing::AssertionFailure() << err.size() << " bytes";
    if (err.find('\n') != err.size() - 1) return ::testing::AssertionFailure() << "not one line";
    for (std::size_t i = 0; i + 1 < err.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(err[i]);
        if (c < 0x20 || c == 0x7F)
            return ::testing::AssertionFailure() << "control byte " << int(c) << " at " << i;
    }
    return ::testing::AssertionSuccess();
}

// A script that would have the game gather up memory without end must not
// take the machine with it: the run gets a gigabyte and a half.
RunResult RunBounded(const std::string& script) {
#ifdef SKREEL_SIM_HAS_ASAN
    const char* asan = std::getenv("ASAN_OPTIONS");
    return RunProgram(
        SKREEL_SIM_PATH, script,
        {.arguments = {"--calendar", kTrappedCalendar},
         .environment = {std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                         "hard_rss_limit_mb=1536"}});
#else
    return RunProgram(
        "prlimit", script,
        {.arguments = {"--as=1610612736", SKREEL_SIM_PATH, "--calendar", kTrappedCalendar}});
#endif
}

void ExpectRefused(const std::string& name, const std::string& badLine) {
    SCOPED_TRACE(name);
    const RunResult run = RunBounded(kBefore + badLine + "\ndump\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(IsClearMessage(run.err)) << run.err.substr(0, 400);
    // Only the dump before the bad line.
    EXPECT_EQ(run.out.find("state"), run.out.rfind("state"))
        << "the script went on past the bad line";
    ASSERT_TRUE(run.scoreFile) << "no score file";
    EXPECT_EQ(ScoreFileDifference(*run.scoreFile, kSaved), "");
}

TEST(BadScripts, UnknownCommandsAreRefused) {
    for (const char* line : {"bogus", "DUMP", "dump2", "tick1", "key_up", "menu=102"})
        ExpectRefused(line, line);
}

TEST(BadScripts, NumbersOutOfRangeAreRefused) {
    const char* lines[] = {
        "tick 0",
        "tick -1",
        "tick 4294967296",
        "advance 4294967296",
        "advance -1",
        "clock 1e3",
        "clock 0x10",
        "calendar 9223372036854775808",
        "level 0",
        "level 4294967296",
        "menu 65536",
        "menu -1",
        "advance 18446744073709551617",
    };
    for (const char* line : lines) ExpectRefused(line, line);
}

// A count the game could never be given in a run's lifetime is refused,
// not gathered up in memory until the run dies.
TEST(BadScripts, ATickCountBeyondAnyRunIsRefused) {
    ExpectRefused("the largest count", "tick 4294967295");
}

TEST(BadScripts, VeryLongLinesAreRefusedWithAShortMessage) {
    ExpectRefused("a long command", std::string(1 << 20, 'x'));
    ExpectRefused("a long number", "tick " + std::string(1 << 20, '7'));
    ExpectRefused("a long key name", "key " + std::string(1 << 20, 'k'));
}

TEST(BadScripts, BinaryBytesAreRefusedAndNotEchoedRaw) {
    const std::string lines[] = {
        std::string("du\0mp", 5),
        std::string("\0", 1),
        "\x1b[2J\x1b]0;gotcha\x07",
        "key \x1b[31m",
        "type \xc3",  // a character cut short
        "type abc\x7f",
        "\xff\xfe\xfd",
    };
    for (const std::string& line : lines) ExpectRefused("bytes of " + line.substr(0, 6), line);
}

// Only the items of the main window's menu can be chosen.
TEST(BadScripts, MenuTakesOnlyTheIdsOfTheMainMenusItems) {
    for (const char* line : {"menu 999", "menu 0", "menu 256", "menu 104", "menu 214"})
        ExpectRefused(line, line);
}

// A command after the game has closed would never run: it is a bad line,
// and the records of the run are still saved.
TEST(BadScripts, ALineAfterTheGameHasEndedIsRefused) {
    for (const char* end : {"close", "menu 103"}) {
        SCOPED_TRACE(end);
        const RunResult run = RunBounded(kBefore + end + "\n# a comment\n\ndump\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(IsClearMessage(run.err, kBadLineNumber + 3)) << run.err;
        ASSERT_TRUE(run.scoreFile) << "no score file";
        EXPECT_EQ(ScoreFileDifference(*run.scoreFile, kSaved), "");
    }
    const RunResult comments = RunBounded(kBefore + "close\n# a comment\n\n");
    EXPECT_EQ(comments.status, 0) << comments.err;
}

// A line is refused once it is longer than any command, without being
// held whole: a line of 100 MB costs the run no more than a short one.
TEST(BadScripts, AHugeLineIsRefusedWithoutBeingHeldInMemory) {
    constexpr long kMostKilobytes = 64 * 1024;  // far below the line's 100 MB
    RunArea area;
    ChildProcess game(SimLaunch(area));
    game.Write(kBefore);
    game.Write("type ");
    const std::string chunk(1 << 20, 'a');
    for (int i = 0; i < 100; ++i) game.Write(chunk);
    const Ending ending = game.Wait(60);
    EXPECT_TRUE(ending.exited && ending.status == 2) << Describe(ending);
    EXPECT_GT(ending.peakKilobytes, 0) << "no measure of memory";
    EXPECT_LT(ending.peakKilobytes, kMostKilobytes);
    EXPECT_TRUE(IsClearMessage(ReadBytes(area.errorsFile()))) << area.errors();
    EXPECT_EQ(ScoreFileDifference(ReadBytes(area.scoreFile()), kSaved), "");
}

}  // namespace
