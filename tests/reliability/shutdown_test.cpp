// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// However the game is told to end (the frame's close, a signal that ends a
// program, the menu's Exit), in play or with a dialog open, it ends in order and the
// records of the run are in the file; a name being typed is kept. A game
// killed outright keeps every record whose name dialog has closed, and
// loses only the name being typed.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "game_runs.h"
#include "tests/support/sim_runner.h"

namespace {

const std::string kOldScores = ScoreFileWith({{1, "5 Old Timer"}, {61, "9000 Bob"}});

// A moment of the game, reached by a script whose last line is a dump
// ending in the dialog line `shows`, the file an orderly end leaves, and
// the file a kill at that moment leaves.
struct Moment {
    const char* name;
    std::string script;
    std::string shows;
    std::string saved;
    std::string killed;
};

std::vector<Moment> Moments() {
    const std::string won = WinLevelOne(4321, "Ann");
    const std::string wonFile = ScoreFileWith({{1, "5 Old Timer"}, {61, "4321 Ann"}});
    // One level completed: below the old entry of five.
    const std::string caughtFile =
        ScoreFileWith({{1, "5 Old Timer"}, {2, "1 Zed"}, {61, "4321 Ann"}});
    return {
        {"in play", won + PlayOn() + "dump\n", "dialog none\n", wonFile, wonFile},
        {"with the About box open", won + PlayOn() + "menu 305\ndump\n", "dialog 5\n", wonFile,
         wonFile},
        {"with the High Scores open", won + PlayOn() + "menu 102\ndump\n", "dialog 6\n", wonFile,
         wonFile},
        // The new best time is stored once its name dialog has closed.
        {"while a best time's name is typed", "key up\ntick\nadvance 4321\ntick\ntype Eve\ndump\n",
         "dialog 9 \"Eve\"\n", ScoreFileWith({{1, "5 Old Timer"}, {61, "4321 Eve"}}), kOldScores},
        {"while a top-20 name is typed", won + GetCaught() + "type Zed\ndump\n",
         "dialog 8 \"Zed\"\n", caughtFile, wonFile},
        {"with the High Scores open after a capture",
         won + GetCaught() + "type Zed\nkey enter\ndump\n", "dialog 6\n", caughtFile, caughtFile},
    };
}

struct Closer {
    const char* name;
    int signal;          // sent to the game, or 0
    const char* script;  // else the line fed to it
    bool dialogsToo;     // also works with a modal dialog open
};

const Closer kClosers[] = {
    {"SIGHUP", SIGHUP, nullptr, true},
    {"SIGINT", SIGINT, nullptr, true},
    {"SIGTERM", SIGTERM, nullptr, true},
    {"SIGQUIT", SIGQUIT, nullptr, true},
    {"SIGUSR1", SIGUSR1, nullptr, true},
    {"SIGALRM", SIGALRM, nullptr, true},
    {"the frame's close", 0, "close\n", true},
    // The menu bar cannot be reached while a modal dialog is open.
    {"the menu's Exit", 0, "menu 103\n", false},
};

const RunArea& WithOldScores(const RunArea& area) {
    WriteBytes(area.scoreFile(), kOldScores);
    return area;
}

// The game started on the old records and played up to a moment.
class GameAt {
public:
    explicit GameAt(const Moment& moment)
        : game_(SimLaunch(WithOldScores(area_))), moment_(moment) {}

    bool Reached() {
        game_.Write(moment_.script);
        return game_.WaitForOutput(moment_.shows, 30);
    }

    ChildProcess& game() { return game_; }
    const RunArea& area() const { return area_; }
    std::string scoreFile() const { return ReadBytes(area_.scoreFile()); }

private:
    RunArea area_;
    ChildProcess game_;
    const Moment& moment_;
};

TEST(Shutdown, EveryWayToEndSavesTheRecordsOfTheRun) {
    for (const Moment& moment : Moments()) {
        for (const Closer& closer : kClosers) {
            if (moment.shows != "dialog none\n" && !closer.dialogsToo) continue;
            SCOPED_TRACE(std::string(closer.name) + " " + moment.name);
            GameAt run(moment);
            ASSERT_TRUE(run.Reached()) << run.game().Output();
            if (closer.signal != 0)
                run.game().Signal(closer.signal);
            else
                run.game().Write(closer.script);
            // Standard input stays open: the game must end on its own.
            const Ending ending = run.game().Wait(30);
            EXPECT_TRUE(ending.exited && ending.status == 0) << Describe(ending);
            EXPECT_EQ(run.area().errors(), "");
            EXPECT_EQ(ScoreFileDifference(run.scoreFile(), moment.saved), "");
            EXPECT_EQ(run.area().entries(), std::vector<std::string>{"pmSkreel.Scr"});
        }
    }
}

TEST(Shutdown, AKilledRunKeepsEveryRecordWhoseNameWasEntered) {
    for (const Moment& moment : Moments()) {
        SCOPED_TRACE(moment.name);
        GameAt run(moment);
        ASSERT_TRUE(run.Reached()) << run.game().Output();
        run.game().Signal(SIGKILL);
        const Ending ending = run.game().Wait(30);
        EXPECT_EQ(ending.signal, SIGKILL) << Describe(ending);
        EXPECT_EQ(ScoreFileDifference(run.scoreFile(), moment.killed), "");
        EXPECT_EQ(run.area().entries(), std::vector<std::string>{"pmSkreel.Scr"});
    }
}

// Killed in the middle of writing the new file: the old one is whole, and
// what the kill left behind does not stop the next run from saving.
TEST(Shutdown, AKillDuringTheSaveLeavesTheOldFileAndTheNextRunSaves) {
    RunArea area;
    WriteBytes(area.scoreFile(), kOldScores);
    const std::string script = WinLevelOne(4321, "Ann");
    const Finished killed = RunScript(
        SimLaunch(area, {}, Preloaded(SAVE_FAULT_SHIM, {"SKREEL_SAVE_FAULT=kill-in-write"})),
        script);
    EXPECT_EQ(killed.ending.signal, SIGKILL) << Describe(killed.ending);
    EXPECT_EQ(ScoreFileDifference(ReadBytes(area.scoreFile()), kOldScores), "");

    const Finished next = RunScript(SimLaunch(area), WinLevelOne(3210, "Kim"));
    EXPECT_TRUE(next.ending.exited && next.ending.status == 0) << Describe(next.ending);
    EXPECT_EQ(ScoreFileDifference(ReadBytes(area.scoreFile()),
                                  ScoreFileWith({{1, "5 Old Timer"}, {61, "3210 Kim"}})),
              "");
}

// A signal is acted on whatever the game is busy with: a long run of ticks
// still queued, a line of the script half read. Standard input stays open,
// so the game must end on its own; the bound is far above the few
// milliseconds it takes, so that a loaded machine cannot fail the test.
TEST(Shutdown, ASignalEndsTheGameWhateverItIsDoing) {
    const struct {
        const char* name;
        std::string busy;
    } kBusy[] = {
        {"a million ticks queued", "tick 1000000\n"},
        {"a line half read", "type abc"},
        {"a line not yet read", "calendar 1\n"},
    };
    constexpr double kGenerousSeconds = 10;
    const std::string won = WinLevelOne(4321, "Ann");
    for (const auto& busy : kBusy) {
        SCOPED_TRACE(busy.name);
        RunArea area;
        ChildProcess game(SimLaunch(WithOldScores(area)));
        game.Write(won + "dump\n");
        ASSERT_TRUE(game.WaitForOutput("level 2", 30)) << game.Output();
        // Stopped, so that the signal and the line are both waiting when it
        // goes on, whichever it looks at first.
        game.Signal(SIGSTOP);
        game.Write(busy.busy);
        game.Signal(SIGTERM);
        game.Signal(SIGCONT);
        const auto start = std::chrono::steady_clock::now();
        game.WaitForOutput("the game ends before this", kGenerousSeconds);
        const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
        EXPECT_LT(waited.count(), kGenerousSeconds) << "the signal was not acted on";
        const Ending ending = game.Wait(30);
        EXPECT_TRUE(ending.exited && ending.status == 0) << Describe(ending);
        EXPECT_EQ(ScoreFileDifference(ReadBytes(area.scoreFile()),
                                      ScoreFileWith({{1, "5 Old Timer"}, {61, "4321 Ann"}})),
                  "");
    }
}

}  // namespace
