// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "scores/ScoreFileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "scores/ScoreFolder.h"
#include "scores/Scores.h"

namespace {

// Errors that say the folder refuses a new name, not that the disk failed.
bool FolderRefuses(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Created exclusively, so that nothing already at the name, a link
// included, is opened or overwritten.
int CreateTemporary(std::string* path) {
    for (int n = 0; n < kNewFileNames; ++n) {
        *path = TemporaryName(n);
        const int fd = open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A player who made the file private keeps it so, and a save by root does
// not take another user's file over; the special bits are never carried
// on, since a score file is no program.
void KeepOwnerAndPermissions(int fd) {
    struct stat old;
    if (lstat(ScoreFilePath(), &old) != 0 || !S_ISREG(old.st_mode)) return;
    // Without the rights to give the file away it stays the saving user's,
    // in the old file's group where the user belongs to it.
    [[maybe_unused]] const bool kept = fchown(fd, old.st_uid, old.st_gid) == 0 ||
                                       fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
    fchmod(fd, old.st_mode & 0777);
}

bool WriteAndSync(int fd, const std::string& text) { return WriteAll(fd, text) && fsync(fd) == 0; }

// So that the rename itself survives a crash.
void SyncDirectory() {
    const int dir = open(BesideScoreFile(".").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    fsync(dir);
    close(dir);
}

bool Rewrite(int fd, const std::string& text) {
    return ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0 && WriteAndSync(fd, text);
}

}  // namespace

WriteResult ReplaceScoreFile(const std::string& text) {
    std::string temporary;
    const int fd = CreateTemporary(&temporary);
    if (fd < 0) return FolderRefuses(errno) ? WriteResult::NoNewFile : WriteResult::Failed;
    KeepOwnerAndPermissions(fd);
    const bool written = WriteAndSync(fd, text);
    if (close(fd) == 0 && written) {
        if (std::rename(temporary.c_str(), ScoreFilePath()) == 0) {
            SyncDirectory();
            return WriteResult::Written;
        }
        const int error = errno;
        unlink(temporary.c_str());
        return FolderRefuses(error) ? WriteResult::NoNewFile : WriteResult::Failed;
    }
    unlink(temporary.c_str());
    return WriteResult::Failed;
}

// Never through a link: a link at the name is replaced, not written to.
bool RewriteScoreFile(const std::string& text, const std::string& old) {
    const int fd = open(ScoreFilePath(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    const bool written = Rewrite(fd, text);
    if (!written) Rewrite(fd, old);
    return close(fd) == 0 && written;
}
