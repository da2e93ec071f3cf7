// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Several games may share a folder, and each saves at its own exit: a save
// therefore reads the file as it is on disk now and adds to it the records
// of this run, by the rules that made them, instead of writing back the
// tables it read at its start. The folder is locked meanwhile, so that two
// saves do not interleave.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "scores/RunRecords.h"
#include "scores/ScoreFile.h"
#include "scores/ScoreFileWrite.h"
#include "scores/ScoreFolder.h"

namespace {

// A run saves at every record and at its end: a folder that keeps failing
// is named on standard error once, not at every try.
bool toldOnStandardError = false;

// Only a run with records to lose is told that they are lost; `problem`
// gets the file's whole path and the reason, for the player.
bool Tell(const RunRecords& records, const char* what, int error, std::string* problem) {
    if (records.empty()) return true;
    if (!toldOnStandardError)
        std::fprintf(stderr, "pmSkreel: %s %s: the records of this game are not saved\n",
                     ScoreFilePath(), what);
    toldOnStandardError = true;
    if (problem != nullptr) {
        std::error_code failed;
        *problem = std::filesystem::absolute(ScoreFilePath(), failed).string() + " " + what;
        if (error == kNotAPlainFile)
            *problem += ": it is not a plain file";
        else if (error != 0)
            *problem += std::string(": ") + std::strerror(error);
    }
    return false;
}

// Root may write anything; a file whose owner took every write right away
// is still not to be written. errno says why not.
bool MayWrite() {
    struct stat st;
    if (stat(ScoreFilePath(), &st) != 0) return true;  // nothing there, or a dangling link
    if (access(ScoreFilePath(), W_OK) != 0) return false;
    if (geteuid() != 0 || (st.st_mode & 0222) != 0) return true;
    errno = EACCES;
    return false;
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

bool SaveScores(std::string* problem) {
    const RunRecords records = RecordsOfThisRun();
    ScoreFolderLock lock;
    RemoveLeftTemporaries();
    const ScoreFileContents disk = ReadScoreFile();
    // From now on the records of this run are told apart from the file as
    // it is now: a save that fails keeps them for the next one.
    RememberLoadedRecords();
    ApplyRecords(records);
    if (!disk.readable) return Tell(records, "cannot be read", disk.readError, problem);
    // A file of others that this run has nothing to add to stays as it is.
    if (!disk.readToEnd && records.empty()) return true;
    const std::string text = ScoreFileText();
    if (disk.exists && text == disk.bytes) return true;
    if (disk.exists && !MayWrite()) return Tell(records, "is not writable", errno, problem);
    if (!disk.readToEnd) {
        if (!KeepBackup())
            return Tell(records, "was not read to its end and cannot be kept", errno, problem);
        std::fprintf(stderr, "pmSkreel: %s was not read past line %d; it is kept as %s.bak\n",
                     ScoreFilePath(), disk.stoppedAtLine, ScoreFilePath());
    }
    if (!Write(text, disk.bytes)) return Tell(records, "cannot be written", errno, problem);
    RememberLoadedRecords();
    return true;
}
