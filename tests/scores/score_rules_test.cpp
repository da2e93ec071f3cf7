// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "resources/ids.h"
#include "scores/Scores.h"

namespace {

// Checks the rules for the high score tables and best time records directly on the program's
// global tables. SetTable fills a table with given levels and the names n0, n1 and so on, so that
// a test can tell which entry moved where; Levels reads the used part back for comparison. The
// tables outlive a test, so the insertion tests fill the ones they use first and do not depend on
// the order of the tests. The best time tests only compare values and addresses and write to no
// table.
void SetTable(HScore* table, const std::vector<ULONG>& levels) {
    for (int i = 0; i < kTopEntries; ++i) {
        table[i] = {};
        if (i < int(levels.size())) {
            table[i].Level = levels[i];
            std::snprintf(table[i].Name, kNameSize, "n%d", i);
        }
    }
}

// Stops at the first Level of zero, which marks an unused entry: a table set from {9, 7} gives
// back just those two. An entry behind a gap would not be seen.
std::vector<ULONG> Levels(const HScore* table) {
    std::vector<ULONG> out;
    for (int i = 0; i < kTopEntries && table[i].Level != 0; ++i) out.push_back(table[i].Level);
    return out;
}

// `before` and `after` list used entries only; `index` is the expected return value, -1 when the
// score does not enter the table.
struct InsertCase {
    std::string name;
    std::vector<ULONG> before;
    ULONG score;
    int index;
    std::vector<ULONG> after;
};

// Twenty levels, so no entry is free. The cases lean on its end, 9 then 8: a score of 8 is
// refused, while 9 goes below the equal 9 at index 18 and takes index 19.
const std::vector<ULONG> kFull = {40, 38, 35, 30, 30, 30, 25, 20, 19, 18,
                                  17, 16, 15, 14, 13, 12, 11, 10, 9,  8};

const InsertCase kInserts[] = {
    {"first score of an empty table", {}, 1, 0, {1}},
    {"below the last of equal scores", {9, 7, 7, 3}, 7, 3, {9, 7, 7, 7, 3}},
    {"higher than all", {9, 7}, 12, 0, {12, 9, 7}},
    {"lower than all", {9, 7}, 2, 2, {9, 7, 2}},
    {"a score of zero", {9, 7}, 0, -1, {9, 7}},
    {"equal to the 20th of a full table", kFull, 8, -1, kFull},
    {"one above the 20th of a full table", kFull, 9, 19, {40, 38, 35, 30, 30, 30, 25, 20, 19, 18,
                                                          17, 16, 15, 14, 13, 12, 11, 10, 9,  9}},
    {"top of a full table: the old 20th drops out", kFull, 41, 0, {41, 40, 38, 35, 30, 30, 30,
                                                                   25, 20, 19, 18, 17, 16, 15,
                                                                   14, 13, 12, 11, 10, 9}},
    {"the largest score", {4294967295u}, 4294967295u, 1, {4294967295u, 4294967295u}},
};

TEST(InsertHighScore, PlacesTheScoreBelowEqualOnesAndShiftsTheRestDown) {
    for (const InsertCase& c : kInserts) {
        SetTable(HBegin, c.before);
        EXPECT_EQ(InsertHighScore(IDM_BEGINNER, c.score), c.index) << c.name;
        EXPECT_EQ(Levels(HBegin), c.after) << c.name;
    }
}

// The new entry keeps the name of the one it pushed down, which the name
// dialog then offers; names travel with their entries.
TEST(InsertHighScore, TheNewEntryKeepsThePushedDownName) {
    // A score of 6 lands at index 2, where n2 stood with 5. That entry moves to index 3 with its
    // name, so n2 is then found twice.
    SetTable(HExpert, {9, 7, 5});
    ASSERT_EQ(InsertHighScore(IDM_EXPERT, 6), 2);
    EXPECT_STREQ(HExpert[0].Name, "n0");
    EXPECT_STREQ(HExpert[1].Name, "n1");
    EXPECT_STREQ(HExpert[2].Name, "n2");
    EXPECT_STREQ(HExpert[3].Name, "n2");
    EXPECT_EQ(HExpert[3].Level, 5u);
    // The table now holds 9, 7, 6, 5, so a score of 1 takes index 4, the first unused entry, whose
    // name SetTable cleared.
    ASSERT_EQ(InsertHighScore(IDM_EXPERT, 1), 4);
    EXPECT_STREQ(HExpert[4].Name, "") << "an empty entry has no name to keep";
}

TEST(InsertHighScore, ASkillChangesOnlyItsOwnTable) {
    SetTable(HBegin, {5});
    SetTable(HIntermediate, {5});
    SetTable(HExpert, {5});
    HScore intermediate[kTopEntries], expert[kTopEntries];
    // Whole arrays are copied and compared, so a changed name or unused entry would show as well
    // as a changed level.
    std::memcpy(intermediate, HIntermediate, sizeof intermediate);
    std::memcpy(expert, HExpert, sizeof expert);
    EXPECT_EQ(InsertHighScore(IDM_BEGINNER, 9), 0);
    EXPECT_EQ(std::memcmp(intermediate, HIntermediate, sizeof intermediate), 0);
    EXPECT_EQ(std::memcmp(expert, HExpert, sizeof expert), 0);
    EXPECT_EQ(InsertHighScore(0, 9), -1);
    EXPECT_EQ(HighScoreTable(IDM_INTERMEDIATE), HIntermediate);
    EXPECT_EQ(HighScoreTable(214), nullptr);
}

TEST(BestTime, ANewBestIsAnyTimeForAnEmptyRecordOrAStrictlyFasterOne) {
    const struct {
        ULONG stored, time;
        bool best;
    } kCases[] = {
        {0, 5000, true},
        {0, 0, true},
        {5000, 5000, false},
        {5000, 4999, true},
        {5000, 5001, false},
        {1, 0, true},
        {4294967295u, 4294967294u, true},
    };
    for (const auto& c : kCases) {
        // A stored time of 0 means no record yet, so even a time of 0 beats it.
        BestLevel record{c.stored, "holder"};
        EXPECT_EQ(IsNewBestTime(record, c.time), c.best) << c.stored << " against " << c.time;
    }
}

TEST(BestTime, RecordsExistForLevelsOneToTwoHundredOfEachSkill) {
    // Levels count from 1 and entries from 0, so level 1 is entry 0 and level 0 has no entry.
    EXPECT_EQ(BestTimeRecord(IDM_BEGINNER, 1), &BBegin[0]);
    EXPECT_EQ(BestTimeRecord(IDM_INTERMEDIATE, 100), &BIntermediate[99]);
    EXPECT_EQ(BestTimeRecord(IDM_EXPERT, 200), &BExpert[199]);
    EXPECT_EQ(BestTimeRecord(IDM_EXPERT, 201), nullptr);
    EXPECT_EQ(BestTimeRecord(IDM_EXPERT, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(BestTimeRecord(IDM_BEGINNER, 0), nullptr);
    EXPECT_EQ(BestTimeRecord(210, 5), nullptr);
    EXPECT_EQ(BestTimeTable(IDM_EXPERT), BExpert);
}

}  // namespace
