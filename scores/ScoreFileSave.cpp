// The file is replaced, never rewritten in place: the new contents go to a
// fresh file beside it, which is renamed over the old one only once it is
// completely on disk. A failure at any step therefore leaves the old file
// as it was, where truncating first would lose every record. The rename
// also replaces a symbolic link at the file's name instead of writing
// through it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "scores/ScoreFile.h"

namespace {

constexpr int kTemporaryNameTries = 100;

std::string ScoreFileText() {
    std::string text;
    for (int line = 0; line < kScoreFileRecords; ++line) {
        const ScoreRecord record = ScoreFileRecord(line);
        text += std::to_string(*record.number);
        text += ' ';
        text.append(record.name, strnlen(record.name, kNameSize - 1));
        text += "\r\n";
    }
    return text;
}

// Created exclusively, so that nothing already at the name, a link
// included, is opened or overwritten.
int CreateTemporary(std::string* path) {
    for (int n = 0; n < kTemporaryNameTries; ++n) {
        *path = std::string(kScoreFileName) + ".new." + std::to_string(getpid()) + "." +
                std::to_string(n);
        const int fd = open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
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

// A player who made the file private keeps it so.
void KeepPermissions(int fd) {
    struct stat old;
    if (lstat(kScoreFileName, &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);
}

bool WriteAndSync(int fd, const std::string& text) {
    KeepPermissions(fd);
    const bool written = WriteAll(fd, text) && fsync(fd) == 0;
    return close(fd) == 0 && written;
}

// So that the rename itself survives a crash.
void SyncDirectory() {
    const int dir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    fsync(dir);
    close(dir);
}

}  // namespace

void SaveScores() {
    if (scoreFileUnread) return;
    std::string temporary;
    const int fd = CreateTemporary(&temporary);
    if (fd < 0) return;
    if (WriteAndSync(fd, ScoreFileText()) && std::rename(temporary.c_str(), kScoreFileName) == 0) {
        SyncDirectory();
        return;
    }
    unlink(temporary.c_str());
}
