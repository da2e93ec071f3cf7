// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Faults that stop the save whatever the user's rights, since the tests
// may run as root: a directory where the file should be, a file size
// limit, a current directory that no longer exists.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "score_file_fixture.h"

namespace fs = std::filesystem;

namespace {

using ScoreFileSave = ScoreFileTest;

std::string SomeRecords() {
    std::string text;
    for (int i = 0; i < 660; ++i)
        text += std::to_string(i + 1) + " old entry " + std::to_string(i) + "\r\n";
    return text;
}

// Lets writes beyond `bytes` fail for as long as it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    sighandler_t previous_;
};

TEST_F(ScoreFileSave, AWriteThatFailsHalfwayLeavesTheOldFileAsItWas) {
    const std::string old = SomeRecords();
    WriteFile(kScoreFileName, old);
    HBegin[0] = {99, "new"};
    {
        FileSizeLimit limit(1000);
        SaveScores();
    }
    EXPECT_EQ(ReadFile(kScoreFileName), old);
    EXPECT_EQ(entries(), std::vector<std::string>{kScoreFileName}) << "the partial file is removed";

    SaveScores();  // without the limit the same save goes through
    EXPECT_EQ(ReadFile(kScoreFileName).substr(0, 8), "99 new\r\n");
    EXPECT_EQ(entries(), std::vector<std::string>{kScoreFileName});
}

TEST_F(ScoreFileSave, ADirectoryAtTheFilesNameIsLeftAlone) {
    fs::create_directory(kScoreFileName);
    WriteFile(std::string(kScoreFileName) + "/inside", "x");
    SaveScores();
    EXPECT_TRUE(fs::is_directory(kScoreFileName));
    EXPECT_EQ(ReadFile(std::string(kScoreFileName) + "/inside"), "x");
    EXPECT_EQ(entries(), std::vector<std::string>{kScoreFileName});
}

TEST_F(ScoreFileSave, ALinkAtTheFilesNameIsReplacedAndItsTargetNotWritten) {
    WriteFile("elsewhere", "keep me");
    fs::create_symlink("elsewhere", kScoreFileName);
    HBegin[0] = {3, "new"};
    SaveScores();
    EXPECT_EQ(ReadFile("elsewhere"), "keep me");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kScoreFileName)));
    EXPECT_EQ(ReadFile(kScoreFileName), "3 new\r\n" + EmptyScoreFile().substr(4));
}

// The file was written after the tables were loaded, as by another game:
// the save keeps its records and adds the new one.
TEST_F(ScoreFileSave, AFileMadePrivateStaysPrivate) {
    WriteFile(kScoreFileName, SomeRecords());
    chmod(kScoreFileName, 0600);
    HBegin[0] = {99, "new"};
    SaveScores();
    struct stat st;
    ASSERT_EQ(stat(kScoreFileName, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadFile(kScoreFileName).substr(0, 28), "99 new\r\n1 old entry 0\r\n2 old");
}

TEST_F(ScoreFileSave, AVanishedDirectoryIsNoCrashAndLeavesNothing) {
    fs::create_directory("gone");
    fs::current_path("gone");
    fs::remove(dir() / "gone");
    SaveScores();
    fs::current_path(dir());
    EXPECT_TRUE(entries().empty());
}

}  // namespace
