// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A file that was not read to its end holds records the tables do not: it
// is kept as "pmSkreel.Scr.bak" before a save replaces it, and only a run
// that has records of its own to add replaces it at all.
#include <gtest/gtest.h>

#include <string>

#include "score_file_fixture.h"

namespace {

using ScoreFileBackup = ScoreFileTest;

const std::string kBackup = std::string(kScoreFileName) + ".bak";

struct BadFileCase {
    std::string name;
    std::string file;
    std::string firstRecordsRead;  // the start of the saved file before this run's entry
};

const BadFileCase kBadFiles[] = {
    {"a byte-order mark after the start",
     "3 a\r\n\xEF\xBB\xBF"
     "4 b\r\n5 c\r\n",
     "3 a\r\n"},
    {"a plus sign", "3 a\r\n+5 b\r\n6 c\r\n", "3 a\r\n"},
    {"a minus sign", "3 a\r\n-1 b\r\n6 c\r\n", "3 a\r\n"},
    {"a number beyond 32 bits", "3 a\r\n4294967296 b\r\n6 c\r\n", "3 a\r\n"},
    {"a line after the last record", EmptyScoreFile() + "7 extra\r\n", "0 \r\n"},
};

TEST_F(ScoreFileBackup, AFileNotReadToItsEndIsKeptBeforeItIsReplaced) {
    for (const BadFileCase& c : kBadFiles) {
        SCOPED_TRACE(c.name);
        std::remove(kBackup.c_str());
        WriteFile(kScoreFileName, c.file);
        LoadScores();
        BExpert[199] = {1234, "new"};
        SaveScores();
        EXPECT_EQ(ReadFile(kBackup), c.file);
        const std::string saved = ReadFile(kScoreFileName);
        EXPECT_EQ(saved.substr(0, c.firstRecordsRead.size()), c.firstRecordsRead);
        EXPECT_EQ(saved.substr(saved.size() - 10), "1234 new\r\n");
    }
}

TEST_F(ScoreFileBackup, AnOlderBackupIsReplaced) {
    WriteFile(kBackup, "older");
    WriteFile(kScoreFileName, "3 a\r\n-1 b\r\n");
    LoadScores();
    HBegin[1] = {1, "new"};
    SaveScores();
    EXPECT_EQ(ReadFile(kBackup), "3 a\r\n-1 b\r\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{kScoreFileName, kBackup}));
}

TEST_F(ScoreFileBackup, ARunWithNothingToAddLeavesTheFileAndMakesNoBackup) {
    const std::string file = "3 a\r\n-1 b\r\n";
    WriteFile(kScoreFileName, file);
    LoadScores();
    SaveScores();
    EXPECT_EQ(ReadFile(kScoreFileName), file);
    EXPECT_EQ(entries(), std::vector<std::string>{kScoreFileName});
}

// Text editors write one before UTF-8 text: the file reads to its end.
TEST_F(ScoreFileBackup, AByteOrderMarkAtTheStartIsSkipped) {
    WriteFile(kScoreFileName,
              "\xEF\xBB\xBF"
              "3 Zoë\r\n2 b\r\n");
    LoadScores();
    EXPECT_EQ(HBegin[0].Level, 3u);
    EXPECT_STREQ(HBegin[0].Name, "Zoë");
    EXPECT_EQ(HBegin[1].Level, 2u);
    HBegin[2] = {1, "new"};
    SaveScores();
    EXPECT_EQ(ReadFile(kScoreFileName).substr(0, 20), "3 Zoë\r\n2 b\r\n1 new\r\n");
    EXPECT_EQ(entries(), std::vector<std::string>{kScoreFileName});
}

}  // namespace
