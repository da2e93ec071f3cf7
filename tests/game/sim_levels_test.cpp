// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Ends of levels and of games through skreel-sim: best times, the top-20
// table, the next level, restart and skill.
#include <gtest/gtest.h>

#include "sim_expect.h"
#include "sim_program.h"

namespace {

// Runs skreel-sim on short scripts and compares its dumps and score file with text built from the
// model. Most of the tests win level 1 in a single step on the board of kTrappedSeed, so this one
// checks that seed first: both creatures are trapped and the hero can step up. If the board
// generation changes, a failure here explains the failures further down. The top-20 test searches
// for its own seed instead, one where the hero's first step on level 3 gets him caught.
TEST(SimLevels, TheTrappedSeedIsWhatTheseTestsNeed) {
    model::Board board = model::Generate(kTrappedSeed, 211, 1);
    EXPECT_EQ(board.CheckTrapped(), 2);
    EXPECT_TRUE(board.MoveHero(0, 1));
}

// Every case wins in 12345 ms, so the stored records of 12346, 12345 and 12344 sit right around it
// and only the slower one is beaten. An empty startText means a dialog with an empty field, which
// is not the same as null.
struct BestTimeCase {
    const char* name;
    std::optional<std::string> storedRecord;  // line 61: Beginner, level 1
    const char* startText;                    // of the name dialog; null: no dialog
    std::string recordAfter;
};

TEST(SimLevels, AWonLevelOffersTheBestTimeAndSetsUpTheNextLevel) {
    const BestTimeCase cases[] = {
        {"no record yet", std::nullopt, "", "12345 Ann"},
        {"a slower record", "12346 Bob", "Bob", "12345 Ann"},
        {"an equal record", "12345 Bob", nullptr, "12345 Bob"},
        {"a faster record", "12344 Bob", nullptr, "12344 Bob"},
    };
    // Repeats on the model what "key up" and "tick" do in the script, in the same order: the step
    // first, then the check for trapped creatures.
    model::Board won = model::Generate(kTrappedSeed, 211, 1);
    won.MoveHero(0, 1);
    won.CheckTrapped();
    // The script leaves the calendar alone, so level 2 is drawn from the same seed.
    const model::Board next = model::Generate(kTrappedSeed, 211, 2);

    for (const BestTimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, std::string>> lines;
        if (c.storedRecord) lines.push_back({61, *c.storedRecord});
        // The first tick clears the level; the time is taken at the second, after the advance.
        // That tick opens the name dialog or, when the record stands, goes straight on to the next
        // level.
        std::string script = "key up\ntick\ndump\nadvance 12345\ntick\n";
        std::string expected = Dump(won, "Cleared");
        if (c.startText != nullptr) {
            script += "dump\ntype Ann\nkey enter\n";
            expected += Dump(won, "Idle", "dialog 9 \"" + std::string(c.startText) + "\"\n");
        }
        script += "dump\n";
        expected += Dump(next, "Ready");

        RunResult run = RunSim(script, {.arguments = {"--calendar", std::to_string(kTrappedSeed)},
                                        .scoreFile = ScoreFileWith(lines)});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.scoreFile, ScoreFileWith({{61, c.recordAfter}}));
    }
}

// The clock wraps to 12000 by the first win, and 12000 - 4294966951 modulo 2^32 is 12345. Had the
// second level kept the old start, its time would be 13345, which does not beat 12345, and Ann
// would stay in the file. The calendar is set again before "level 1" so that the same trapped
// board comes up.
TEST(SimLevels, TheLevelTimeIsRightAcrossAWrapOfTheClockAndRestartsWithTheLevel) {
    // Set up at 2^32 - 345 and won 12345 ms later; the same level set up
    // again and won 1000 ms after its set-up beats that.
    RunResult run = RunSim(
        "key up\ntick\nadvance 12345\ntick\ntype Ann\nkey enter\n"
        "calendar 231171\nlevel 1\nkey up\ntick\nadvance 1000\ntick\ntype Eve\nkey enter\n",
        {.arguments = {"--calendar", std::to_string(kTrappedSeed), "--clock", "4294966951"}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.scoreFile, ScoreFileWith({{61, "1000 Eve"}}));
}

// No Enter is sent: the dialog is still open when the program ends, and the name must reach the
// score file all the same.
TEST(SimLevels, ClosingDuringTheNameEntryKeepsWhatWasTyped) {
    for (const char* closer : {"close", ""}) {  // the close action, or the end of the script
        SCOPED_TRACE(closer);
        RunResult run = RunSim(std::string("key up\ntick\nadvance 777\ntick\ntype Ann\n") + closer,
                               {.arguments = {"--calendar", std::to_string(kTrappedSeed)}});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.scoreFile, ScoreFileWith({{61, "777 Ann"}}));
    }
}

TEST(SimLevels, TypedNamesKeepWhatTheFieldShowedWithinNineteenBytes) {
    struct Case {
        const char* typed;
        const char* field;  // 20 bytes at most
        const char* kept;   // 19 bytes at most, whole characters
    };
    // The literals are split after \xAC because a hex escape takes in all hex digits that follow,
    // and A to F would be among them. The second name takes 11 bytes up to the split, so nine
    // letters fill the field to 20 and eight are kept within 19.
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUV", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRS"},
        {"Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC"
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC"
         "ABCDEFGHI",
         "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC"
         "ABCDEFGH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        RunResult run = RunSim(
            "key up\ntick\nadvance 5\ntick\ntype " + std::string(c.typed) + "\ndump\nkey esc\n",
            {.arguments = {"--calendar", std::to_string(kTrappedSeed)}});
        EXPECT_NE(run.out.find("dialog 9 \"" + std::string(c.field) + "\"\n"), std::string::npos)
            << run.out;
        EXPECT_EQ(run.scoreFile, ScoreFileWith({{61, "5 " + std::string(c.kept)}}));
    }
}

// A level-3 board and a direction in which the hero's first step lands him
// next to a creature.
struct Capture {
    uint32_t seed;
    DirectionKey key;
    model::Board board;  // after the step and the check
};

// Tries each key on the boards of seeds 0, 1, 2 and so on until one step leaves the hero caught.
// The step must be possible and must not trap all the creatures, as that would win the level
// instead. The capture is filled in only just before returning true, so key and board belong to
// the seed that FirstSeed returns.
Capture FindLevelThreeCapture() {
    Capture capture{};
    capture.seed = FirstSeed(211, 3, [&](const model::Board& generated) {
        for (const DirectionKey& key : kDirectionKeys) {
            // A fresh copy for each key, since MoveHero changes the board.
            model::Board board = generated;
            if (board.MoveHero(key.dx, key.dy) &&
                board.CheckTrapped() != int(board.creatures.size()) && board.HeroCaught()) {
                capture.key = key;
                capture.board = board;
                return true;
            }
        }
        return false;
    });
    return capture;
}

// The name field starts with whatever name holds the place being taken: "Bob" when his entry is
// pushed down, nothing when the place was free.
struct TopTwentyCase {
    const char* name;
    std::vector<std::pair<int, std::string>> before;  // lines 1 to 20: Beginner
    const char* startText;                            // of dialog 8; null: no place
    std::string lists;                                // of dialog 6 after the entry
    std::vector<std::pair<int, std::string>> after;
};

// Scores run from 23 for P1 down to 4 for P20, all better than the 2 that the test earns, so there
// is no place to take.
std::vector<std::pair<int, std::string>> FullTable() {
    std::vector<std::pair<int, std::string>> lines;
    for (int i = 1; i <= 20; ++i)
        lines.push_back({i, std::to_string(24 - i) + " P" + std::to_string(i)});
    return lines;
}

// The same 20 entries as FullTable in the form of the dump, with the score padded to three
// characters: the first is " 23 P1". The two formulas must change together.
std::string FullTableList() {
    std::string lines;
    for (int i = 1; i <= 20; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "list 101 \"%3d P%d\"\n", 24 - i, i);
        lines += line;
    }
    return lines;
}

TEST(SimLevels, CaughtAboveLevelOneEntersTheTopTwentyAndShowsTheTables) {
    // Caught on level 3: two levels completed.
    const TopTwentyCase cases[] = {
        {"an empty table", {}, "", "list 101 \"  2 Carol\"\n", {{1, "2 Carol"}}},
        {"the place of a lower score",
         {{1, "5 Alice"}, {2, "1 Bob"}},
         "Bob",
         "list 101 \"  5 Alice\"\nlist 101 \"  2 Carol\"\nlist 101 \"  1 Bob\"\n",
         {{1, "5 Alice"}, {2, "2 Carol"}, {3, "1 Bob"}}},
        {"below an equal score",
         {{1, "2 Dan"}},
         "",
         "list 101 \"  2 Dan\"\nlist 101 \"  2 Carol\"\n",
         {{1, "2 Dan"}, {2, "2 Carol"}}},
        {"a full table of better scores", FullTable(), nullptr, FullTableList(), FullTable()},
    };
    const Capture capture = FindLevelThreeCapture();
    for (const TopTwentyCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script = std::string("level 3\nkey ") + capture.key.name + "\ntick\ndump\n";
        std::string expected;
        // With a place won, the first dump shows the name dialog and Enter leads on to the tables.
        // Without one, that same first dump already shows the tables.
        if (c.startText != nullptr) {
            expected +=
                Dump(capture.board, "Caught", "dialog 8 \"" + std::string(c.startText) + "\"\n");
            script += "type Carol\nkey enter\ndump\n";
        }
        expected += Dump(capture.board, "Caught", "dialog 6\n" + c.lists);
        script += "key enter\ndump\n";
        expected += Dump(capture.board, "Caught");

        RunResult run = RunSim(script, {.arguments = {"--calendar", std::to_string(capture.seed)},
                                        .scoreFile = ScoreFileWith(c.before)});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.scoreFile, ScoreFileWith(c.after));
    }
}

// Level 4 is set up before menu 101, yet the second dump is level 1 again at the skill chosen by
// menu 212. Menu 213 then draws its board from the new calendar, 77, and the last two dumps must
// still show that board after the other menu commands and after choosing the same skill again.
TEST(SimLevels, RestartAndSkillChangesStartLevelOneOfTheSkill) {
    RunResult run = RunSim(
        "key up\nmenu 212\ndump\nkey up\nlevel 4\nmenu 101\ndump\n"
        "calendar 77\nmenu 213\ndump\nmenu 203\nmenu 204\nmenu 301\nkey esc\nmenu 304\nkey esc\n"
        "menu 201\ndump\n"
        "menu 213\ndump\n",
        {.arguments = {"--calendar", "5"}});
    EXPECT_EQ(run.status, 0) << run.err;
    const model::Board expert = model::Generate(77, 213, 1);
    EXPECT_EQ(run.out, Dump(model::Generate(5, 212, 1), "Ready") +
                           Dump(model::Generate(5, 212, 1), "Ready") + Dump(expert, "Ready") +
                           Dump(expert, "Ready") + Dump(expert, "Ready"));
}

TEST(SimLevels, LevelsSetUpByTheTestAidFollowTheLevelTable) {
    // 9 and 10, and 200 and 201, are neighbours, so a change of rule between them would show. No
    // calendar is given, which must amount to seed 0.
    for (unsigned level : {2u, 9u, 10u, 50u, 200u, 201u, 300u}) {
        SCOPED_TRACE(level);
        RunResult run = RunSim("level " + std::to_string(level) + "\ndump\n");
        EXPECT_EQ(run.out, Dump(model::Generate(0, 211, level), "Ready"));
    }
}

}  // namespace
