// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A score file named by its path, in a folder other than the current one:
// read, saved, backed up and locked there, with nothing left here. A replay
// plays from a file of its own this way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "score_file_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using ScoreFileElsewhere = ScoreFileTest;

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ScoreFileElsewhere, ItIsReadSavedAndBackedUpInItsOwnFolder) {
    TempFolder other{"scores-elsewhere"};
    const std::string path = (other.path() / kScoreFileName).string();
    // Not read to its end: the save keeps it as a backup beside it.
    const std::string file = "3 a\r\n-1 b\r\n";
    WriteFile(path, file);
    UseScoreFile(path);
    LoadScores();
    EXPECT_EQ(HBegin[0].Level, 3u);
    EXPECT_STREQ(HBegin[0].Name, "a");
    BExpert[199] = {1234, "new"};
    SaveScores();
    UseScoreFile(kScoreFileName);

    const std::string saved = ReadFile(path);
    EXPECT_EQ(saved.substr(0, 5), "3 a\r\n");
    EXPECT_EQ(saved.substr(saved.size() - 10), "1234 new\r\n");
    EXPECT_EQ(ReadFile(path + ".bak"), file);
    EXPECT_EQ(Names(other.path()),
              (std::vector<std::string>{kScoreFileName, std::string(kScoreFileName) + ".bak"}))
        << "no temporary file left beside it";
    EXPECT_TRUE(entries().empty()) << "nothing in the current folder";
}

TEST_F(ScoreFileElsewhere, AFileBesideItIsInItsFolder) {
    EXPECT_EQ(BesideScoreFile("replays"), "replays");
    UseScoreFile("/var/games/pmskreel/pmSkreel.Scr");
    EXPECT_EQ(BesideScoreFile("replays"), "/var/games/pmskreel/replays");
    EXPECT_STREQ(ScoreFilePath(), "/var/games/pmskreel/pmSkreel.Scr");
    UseScoreFile(kScoreFileName);
}

}  // namespace
