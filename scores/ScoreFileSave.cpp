// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Several games may share a folder, and each saves at its own exit: a save
// therefore reads the file as it is on disk now and adds to it the records
// of this run, by the rules that made them, instead of writing back the
// tables it read at its start. The folder is locked meanwhile, so that two
// saves do not interleave.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "scores/RunRecords.h"
#include "scores/ScoreFile.h"
#include "scores/ScoreFileWrite.h"
#include "scores/ScoreFolder.h"

namespace {

// Only a run with records to lose is told that they are lost.
void Tell(const RunRecords& records, const char* what) {
    if (!records.empty())
        std::fprintf(stderr, "pmSkreel: %s %s: the records of this game are not saved\n",
                     ScoreFilePath(), what);
}

// Root may write anything; a file whose owner took every write right away
// is still not to be written.
bool MayWrite() {
    struct stat st;
    if (stat(ScoreFilePath(), &st) != 0) return true;  // nothing there, or a dangling link
    if (access(ScoreFilePath(), W_OK) != 0) return false;
    return geteuid() != 0 || (st.st_mode & 0222) != 0;
}

bool Write(const std::string& text, const std::string& old) {
    switch (ReplaceScoreFile(text)) {
    case WriteResult::Written: return true;
    case WriteResult::Failed: return false;
    case WriteResult::NoNewFile: return RewriteScoreFile(text, old);
    }
    return false;
}

}  // namespace

void SaveScores() {
    const RunRecords records = RecordsOfThisRun();
    ScoreFolderLock lock;
    RemoveLeftTemporaries();
    const ScoreFileContents disk = ReadScoreFile();
    // From now on the records of this run are told apart from the file as
    // it is now: a save that fails keeps them for the next one.
    RememberLoadedRecords();
    ApplyRecords(records);
    if (!disk.readable) {
        Tell(records, "cannot be read");
        return;
    }
    // A file of others that this run has nothing to add to stays as it is.
    if (!disk.readToEnd && records.empty()) return;
    const std::string text = ScoreFileText();
    if (disk.exists && text == disk.bytes) return;
    if (disk.exists && !MayWrite()) {
        Tell(records, "is not writable");
        return;
    }
    if (!disk.readToEnd) {
        if (!KeepBackup()) {
            Tell(records, "was not read to its end and cannot be kept");
            return;
        }
        std::fprintf(stderr, "pmSkreel: %s was not read past line %d; it is kept as %s.bak\n",
                     ScoreFilePath(), disk.stoppedAtLine, ScoreFilePath());
    }
    if (Write(text, disk.bytes))
        RememberLoadedRecords();
    else
        Tell(records, "cannot be written");
}
