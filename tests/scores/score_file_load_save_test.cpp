// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "score_file_fixture.h"

namespace {

using ScoreFileLoadSave = ScoreFileTest;

std::string Lines(int count, const std::string& end = "\r\n") {
    std::string text;
    for (int i = 1; i <= count; ++i) text += std::to_string(i) + " p" + std::to_string(i) + end;
    return text;
}

TEST_F(ScoreFileLoadSave, AMissingOrEmptyFileGivesEmptyTablesAndAFullEmptyFileIsSaved) {
    for (bool exists : {false, true}) {
        if (exists) WriteFile(kScoreFileName, "");
        FillTablesWithJunk();
        LoadScores();
        EXPECT_TRUE(AllTablesEmpty()) << (exists ? "empty file" : "no file");
        SaveScores();
        EXPECT_EQ(ReadFile(kScoreFileName), EmptyScoreFile());
        std::remove(kScoreFileName);
    }
}

// Line n of the file: the top-20 tables one after the other, then the best
// times, three lines (one per skill) for each level.
TEST_F(ScoreFileLoadSave, AShortFileFillsTheRecordsOfItsLinesInOrder) {
    WriteFile(kScoreFileName, Lines(100));
    LoadScores();
    EXPECT_EQ(HBegin[0].Level, 1u);
    EXPECT_STREQ(HBegin[0].Name, "p1");
    EXPECT_EQ(HBegin[19].Level, 20u);
    EXPECT_EQ(HIntermediate[0].Level, 21u);
    EXPECT_EQ(HExpert[19].Level, 60u);
    EXPECT_EQ(BBegin[0].Time, 61u);
    EXPECT_EQ(BIntermediate[0].Time, 62u);
    EXPECT_EQ(BExpert[0].Time, 63u);
    EXPECT_EQ(BBegin[13].Time, 100u);  // level 14 starts at line 3 * 14 + 58
    EXPECT_STREQ(BBegin[13].Name, "p100");
    EXPECT_EQ(BIntermediate[13].Time, 0u);
    EXPECT_EQ(BBegin[14].Time, 0u);

    SaveScores();
    const std::string saved = ReadFile(kScoreFileName);
    EXPECT_EQ(saved, Lines(100) + EmptyScoreFile().substr(400));
}

TEST_F(ScoreFileLoadSave, LoadingAndSavingKeepsEveryByteWhateverSpacesTheNamesHold) {
    const std::string kNames[] = {
        "", " lead", "trail ", "in  side", "   ", "twenty-one characters", "Zoë Ünal", "a\tb"};
    std::string file;
    for (int i = 0; i < 660; ++i) {
        file += std::to_string(i * 977 % 100000) + " " + kNames[i % 8] + "\r\n";
    }
    WriteFile(kScoreFileName, file);
    for (int round = 0; round < 2; ++round) {
        LoadScores();
        SaveScores();
        EXPECT_EQ(ReadFile(kScoreFileName), file) << "round " << round;
    }
    EXPECT_STREQ(HBegin[1].Name, " lead");
    EXPECT_STREQ(HBegin[5].Name, "twenty-one characters");
    EXPECT_EQ(BExpert[199].Time, 659u * 977 % 100000);  // the last line
}

TEST_F(ScoreFileLoadSave, LineFeedsAloneReadAsCarriageReturnLineFeeds) {
    WriteFile(kScoreFileName, Lines(660, "\n"));
    LoadScores();
    SaveScores();
    EXPECT_EQ(ReadFile(kScoreFileName), Lines(660));
}

struct RecordCase {
    std::string name;
    std::string file;
    std::vector<std::pair<ULONG, std::string>> firstRecords;  // HBegin from 0; the rest empty
};

// A record starts with digits after any white space; one space after them
// is skipped and the rest of the line is the name. Anything else ends the
// reading, leaving that record and the later ones empty.
const RecordCase kRecords[] = {
    {"a name right after the number", "12abc\n", {{12, "abc"}}},
    {"no name", "5\n7 x\n", {{5, ""}, {7, "x"}}},
    {"white space before a number", "  \n\n\t8  two  spaces \n", {{8, " two  spaces "}}},
    {"leading zeros", "007 bond\n", {{7, "bond"}}},
    {"the largest number", "4294967295 max\n1 next\n", {{4294967295u, "max"}, {1, "next"}}},
    {"a number beyond 32 bits", "1 first\n4294967296 over\n1 next\n", {{1, "first"}}},
    {"a sign", "3 a\n-5 b\n6 c\n", {{3, "a"}}},
    {"a line without a number", "3 a\nx 4\n6 c\n", {{3, "a"}}},
    {"no line end at the end", "3 a\n9 last", {{3, "a"}, {9, "last"}}},
    {"a NUL inside a name", std::string("3 ab\0cd\n4 x\n", 12), {{3, "ab"}, {4, "x"}}},
    {"carriage returns dropped", "1 a\r\r\n2 b\r", {{1, "a"}, {2, "b"}}},
};

TEST_F(ScoreFileLoadSave, RecordsReadUpToTheFirstBadOne) {
    for (const RecordCase& c : kRecords) {
        WriteFile(kScoreFileName, c.file);
        LoadScores();
        for (std::size_t i = 0; i < 20; ++i) {
            const bool read = i < c.firstRecords.size();
            EXPECT_EQ(HBegin[i].Level, read ? c.firstRecords[i].first : 0u)
                << c.name << ", record " << i;
            EXPECT_EQ(std::string(HBegin[i].Name), read ? c.firstRecords[i].second : "")
                << c.name << ", record " << i;
        }
        EXPECT_EQ(HIntermediate[0].Level, 0u) << c.name;
    }
}

// A name beyond the field's 21 bytes is cut, never inside a UTF-8
// character, and the next record still comes from its own line.
TEST_F(ScoreFileLoadSave, LongNamesAreCutToTheirField) {
    const std::string a18(18, 'a'), a19(19, 'a'), a20(20, 'a'), a21(21, 'a');
    const struct {
        std::string line;
        std::string stored;
    } kCases[] = {
        {a21 + "bcd", a21},
        {a20 + "\xC3\xA9", a20},                     // é would need bytes 21 and 22
        {a19 + "\xE2\x82\xAC", a19},                 // € in bytes 20 to 22
        {a18 + "\xF0\x9F\x98\x80", a18},             // a four-byte character over the edge
        {a19 + "\xC3\xA9" + "x", a19 + "\xC3\xA9"},  // ends exactly at the edge
        {std::string(1 << 20, 'z'), std::string(21, 'z')},
    };
    for (const auto& c : kCases) {
        WriteFile(kScoreFileName, "5 " + c.line + "\r\n6 next\r\n");
        LoadScores();
        EXPECT_EQ(std::string(HBegin[0].Name), c.stored);
        EXPECT_EQ(HBegin[0].Name[21], '\0');
        EXPECT_EQ(HBegin[1].Level, 6u);
        EXPECT_STREQ(HBegin[1].Name, "next");
    }
}

// Lines the tables do not hold are kept in the backup, where the save that
// adds a record of this run would otherwise drop them.
TEST_F(ScoreFileLoadSave, ExtraLinesAndBinaryJunkAreReadSafely) {
    WriteFile(kScoreFileName, Lines(700));
    LoadScores();
    EXPECT_EQ(BExpert[199].Time, 660u);
    BExpert[199] = {659, "faster"};
    SaveScores();
    EXPECT_EQ(ReadFile(kScoreFileName), Lines(659) + "659 faster\r\n");
    EXPECT_EQ(ReadFile(std::string(kScoreFileName) + ".bak"), Lines(700));

    std::mt19937 random(7);
    std::string junk = "1 one\n2 two\n";
    for (int i = 0; i < 200000; ++i) junk.push_back(static_cast<char>(random() & 0xFF));
    WriteFile(kScoreFileName, junk);
    LoadScores();
    EXPECT_EQ(HBegin[1].Level, 2u);
    for (const HScore* table : {HBegin, HIntermediate, HExpert}) {
        for (int i = 0; i < kTopEntries; ++i) EXPECT_EQ(table[i].Name[kNameSize - 1], '\0');
    }
    for (const BestLevel* table : {BBegin, BIntermediate, BExpert}) {
        for (int i = 0; i < kBestTimeLevels; ++i) EXPECT_EQ(table[i].Name[kNameSize - 1], '\0');
    }
}

}  // namespace
