// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "scores/ScoreFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

#include "scores/Scores.h"

namespace {

// The start of a temporary file's name in the score file's folder.
std::string TemporaryPrefix() {
    const std::string path = ScoreFilePath();
    return path.substr(path.rfind('/') + 1) + ".new.";
}

// The process id in a temporary file's name; 0 when the name is not one.
pid_t OwnerOf(std::string_view name) {
    const std::string prefix = TemporaryPrefix();
    if (name.substr(0, prefix.size()) != prefix) return 0;
    name.remove_prefix(prefix.size());
    const std::size_t dot = name.find('.');
    if (dot == 0 || dot == std::string_view::npos || dot > 9) return 0;
    pid_t pid = 0;
    for (char c : name.substr(0, dot)) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    for (char c : name.substr(dot + 1))
        if (c < '0' || c > '9') return 0;
    return pid;
}

bool ProcessGone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

ScoreFolderLock::ScoreFolderLock() {
    fd_ = open(BesideScoreFile(".").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

ScoreFolderLock::~ScoreFolderLock() {
    if (fd_ >= 0) close(fd_);  // closing releases the lock
}

std::string TemporaryName(int count) {
    return BesideScoreFile(TemporaryPrefix() + std::to_string(getpid()) + "." +
                           std::to_string(count));
}

void RemoveLeftTemporaries() {
    DIR* folder = opendir(BesideScoreFile(".").c_str());
    if (folder == nullptr) return;
    std::vector<std::string> left;
    while (const dirent* entry = readdir(folder)) {
        const pid_t owner = OwnerOf(entry->d_name);
        if (owner > 0 && owner != getpid() && ProcessGone(owner)) left.push_back(entry->d_name);
    }
    closedir(folder);
    for (const std::string& name : left) unlink(BesideScoreFile(name).c_str());
}

// A second name for the file, made first under a name of its own and then
// renamed, so that the old backup is replaced in one step.
bool KeepBackup() {
    const std::string backup = std::string(ScoreFilePath()) + ".bak";
    const std::string link = TemporaryName(kNewFileNames);
    if (::link(ScoreFilePath(), link.c_str()) != 0) return false;
    if (std::rename(link.c_str(), backup.c_str()) == 0) return true;
    unlink(link.c_str());
    return false;
}
