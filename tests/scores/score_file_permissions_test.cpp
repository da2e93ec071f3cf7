// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Someone's score file is treated as theirs: a file this user may not
// write is left as it is; where the folder takes no new file, or refuses
// the rename, but the file itself may be written, it is written in place;
// a replaced file keeps its owner, group and permission bits, never the
// special ones. Cases that need a user other than root run in a child
// process that has become the user "nobody".
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "score_file_fixture.h"

namespace {

using ScoreFilePermissions = ScoreFileTest;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

std::string Records(const std::string& name) {
    std::string text;
    for (int i = 0; i < 660; ++i) text += std::to_string(i + 1) + " " + name + "\r\n";
    return text;
}

struct stat StatOf(const std::string& path) {
    struct stat st = {};
    stat(path.c_str(), &st);
    return st;
}

// Loads, makes a top entry above all others and saves, as `uid` when the
// tests run as root (in a child, since the change cannot be undone).
void PlayAs(uid_t uid) {
    auto play = [] {
        LoadScores();
        std::strcpy(HBegin[InsertHighScore(211, 9999)].Name, "new");
        SaveScores();
    };
    if (uid == geteuid()) return play();
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(kNogroup) != 0 || setuid(uid) != 0) _exit(3);
        play();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run as another user failed";
}

#define NEEDS_ROOT() \
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make files of another user"

TEST_F(ScoreFilePermissions, AFileThisUserMayNotWriteIsLeftAsItIs) {
    NEEDS_ROOT();
    const struct {
        const char* name;
        mode_t mode;
        uid_t player;
    } kCases[] = {
        {"read-only for everyone, even root", 0444, 0},
        {"read-only for the player", 0644, kNobody},
    };
    chmod(dir().c_str(), 0777);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string old = Records("old");
        WriteFile(kScoreFileName, old);
        chmod(kScoreFileName, c.mode);
        PlayAs(c.player);
        EXPECT_EQ(ReadFile(kScoreFileName), old);
        EXPECT_EQ(entries(), std::vector<std::string>{kScoreFileName});
        std::remove(kScoreFileName);
    }
}

TEST_F(ScoreFilePermissions, AFileTheFolderWillNotReplaceIsWrittenInPlace) {
    NEEDS_ROOT();
    const struct {
        const char* name;
        mode_t folderMode;
    } kCases[] = {
        {"a folder the player cannot write", 0755},
        {"another user's file in a sticky folder", 01777},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteFile(kScoreFileName, Records("old"));
        chmod(kScoreFileName, 0666);
        chmod(dir().c_str(), c.folderMode);
        const ino_t inode = StatOf(kScoreFileName).st_ino;
        PlayAs(kNobody);
        EXPECT_EQ(ReadFile(kScoreFileName).substr(0, 10), "9999 new\r\n");
        EXPECT_EQ(ReadFile(kScoreFileName).substr(10, 7), "1 old\r\n");
        EXPECT_EQ(StatOf(kScoreFileName).st_ino, inode);
        EXPECT_EQ(entries(), std::vector<std::string>{kScoreFileName});
        std::remove(kScoreFileName);
    }
    chmod(dir().c_str(), 0700);
}

TEST_F(ScoreFilePermissions, AReplacedFileKeepsItsOwnerAndItsPermissionBitsButNoSpecialOnes) {
    NEEDS_ROOT();
    const struct {
        mode_t before, after;
    } kCases[] = {
        {0600, 0600},
        {0640, 0640},
        {06755, 0755},
        {01666, 0666},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.before);
        WriteFile(kScoreFileName, Records("old"));
        ASSERT_EQ(chown(kScoreFileName, kNobody, kNogroup), 0);
        chmod(kScoreFileName, c.before);
        PlayAs(0);
        const struct stat st = StatOf(kScoreFileName);
        EXPECT_EQ(ReadFile(kScoreFileName).substr(0, 10), "9999 new\r\n");
        EXPECT_EQ(st.st_uid, kNobody);
        EXPECT_EQ(st.st_gid, kNogroup);
        EXPECT_EQ(st.st_mode & 07777, c.after);
        std::remove(kScoreFileName);
    }
}

}  // namespace
