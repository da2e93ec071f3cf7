// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The folder the score file lives in, as the save finds it: shared with
// other games that save into it at the same time.
#pragma once

#include <string>

// Held while a save reads the file, adds its records and writes it back,
// so that two saves never interleave. The lock is on the folder itself, so
// that no lock file is left behind; where the folder cannot be opened the
// save goes on without it.
class ScoreFolderLock {
public:
    ScoreFolderLock();
    ~ScoreFolderLock();
    ScoreFolderLock(const ScoreFolderLock&) = delete;
    ScoreFolderLock& operator=(const ScoreFolderLock&) = delete;

private:
    int fd_ = -1;
};

// The name of a new file that replaces the score file: the score file's
// name, ".new.", the process id and a count, from 0 below kNewFileNames;
// the count kNewFileNames names the backup's link on its way.
constexpr int kNewFileNames = 100;
std::string TemporaryName(int count);

// Removes the temporary files that a save of a process that no longer
// exists left behind (it was killed half way).
void RemoveLeftTemporaries();

// Keeps the file at the score file's name as "pmSkreel.Scr.bak", replacing
// an older one; false when it could not.
bool KeepBackup();
