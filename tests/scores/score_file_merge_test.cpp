// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Another game may save into the same folder between this run's start and
// its end: the save adds this run's records to the file as it is by then,
// by the rules that made them, and keeps every record of the other.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "score_file_fixture.h"

namespace {

using ScoreFileMerge = ScoreFileTest;

// The first lines of a file, the rest empty records.
std::string FileStartingWith(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text + EmptyScoreFile().substr(4 * lines.size());
}

// The game's way of making a top-20 entry: the place, then the name.
void MakeTopEntry(LONG skill, ULONG score, const char* name) {
    const int p = InsertHighScore(skill, score);
    if (p >= 0) std::strncpy(HighScoreTable(skill)[p].Name, name, kNameSize - 1);
}

void MakeBestTime(LONG skill, ULONG level, ULONG time, const char* name) {
    BestLevel* record = BestTimeRecord(skill, level);
    if (!IsNewBestTime(*record, time)) return;
    std::strncpy(record->Name, name, kNameSize - 1);
    record->Time = time;
}

struct MergeCase {
    std::string name;
    std::string loaded;                 // the file when this run started
    std::string savedMeanwhile;         // the file another game saved before this run's end
    std::function<void()> thisRun;      // the records this run makes
    std::vector<std::string> expected;  // the first lines after the save, the rest empty
};

const std::vector<std::string> kTwentyNines(20, "9 Old");

// The first lines up to the best time of level 1 at Beginner, line 61.
std::vector<std::string> LevelOneBeginner(const std::string& record) {
    std::vector<std::string> lines(60, "0 ");
    lines.push_back(record);
    return lines;
}

const MergeCase kCases[] = {
    {"a lower entry goes below the other's",
     "",
     FileStartingWith({"5 Bea"}),
     [] { MakeTopEntry(211, 3, "Al"); },
     {"5 Bea", "3 Al"}},
    {"an equal entry goes below the one saved first",
     "",
     FileStartingWith({"5 Bea"}),
     [] { MakeTopEntry(211, 5, "Al"); },
     {"5 Bea", "5 Al"}},
    {"a higher entry goes above",
     FileStartingWith({"4 Cy"}),
     FileStartingWith({"6 Bea", "4 Cy"}),
     [] { MakeTopEntry(211, 7, "Al"); },
     {"7 Al", "6 Bea", "4 Cy"}},
    {"entries of this run keep their order",
     "",
     FileStartingWith({"5 Bea"}),
     [] {
         MakeTopEntry(211, 2, "first");
         MakeTopEntry(211, 2, "second");
         MakeTopEntry(211, 8, "third");
     },
     {"8 third", "5 Bea", "2 first", "2 second"}},
    {"an entry pushed off by the other's stays off", "", FileStartingWith(kTwentyNines),
     [] { MakeTopEntry(211, 9, "Al"); }, kTwentyNines},
    {"the other's faster time stays", "", FileStartingWith(LevelOneBeginner("900 Bea")),
     [] { MakeBestTime(211, 1, 1000, "Al"); }, LevelOneBeginner("900 Bea")},
    {"a faster time of this run replaces the other's", "",
     FileStartingWith(LevelOneBeginner("900 Bea")), [] { MakeBestTime(211, 1, 800, "Al"); },
     LevelOneBeginner("800 Al")},
    {"another skill's records are the other's alone", "", FileStartingWith({"5 Bea"}),
     [] { MakeTopEntry(213, 2, "Al"); },
     [] {
         std::vector<std::string> lines(41, "0 ");
         lines[0] = "5 Bea";
         lines[40] = "2 Al";
         return lines;
     }()},
    {"a run that made nothing leaves the other's file",
     FileStartingWith({"1 Cy"}),
     FileStartingWith({"5 Bea", "1 Cy"}),
     [] {},
     {"5 Bea", "1 Cy"}},
};

TEST_F(ScoreFileMerge, TheRecordsOfThisRunAreAddedToTheFileAsItIsNow) {
    for (const MergeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteFile(kScoreFileName, c.loaded);
        LoadScores();
        c.thisRun();
        WriteFile(kScoreFileName, c.savedMeanwhile);
        SaveScores();
        EXPECT_EQ(ReadFile(kScoreFileName), FileStartingWith(c.expected));
    }
}

// The tables after the save are what the file holds, so a second save of
// the same run adds nothing twice.
TEST_F(ScoreFileMerge, ASecondSaveAddsNothingTwice) {
    LoadScores();
    MakeTopEntry(211, 4, "Al");
    SaveScores();
    SaveScores();
    EXPECT_EQ(ReadFile(kScoreFileName), FileStartingWith({"4 Al"}));
}

pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(ScoreFileMerge, TheSaveRemovesTheNewFilesThatKilledRunsLeft) {
    const std::string prefix = std::string(kScoreFileName) + ".new.";
    const std::string left = prefix + std::to_string(EndedProcess()) + ".0";
    const std::string live = prefix + "1.0";  // init's never ends
    const std::string unlike = prefix + "x.0";
    for (const std::string& name : {left, live, unlike}) WriteFile(name, "half");
    MakeTopEntry(211, 4, "Al");
    SaveScores();
    std::vector<std::string> expected = {kScoreFileName, live, unlike};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(), expected);
}

}  // namespace
