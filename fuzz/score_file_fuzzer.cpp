// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Any bytes at the score file's name must load without a crash, a hang, a
// leak or a read past a record, and whatever was loaded, with a record of
// the run added, must survive the trip through the file: saved, loaded back
// to the same records, saved again to the same bytes.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scores/ScoreFile.h"
#include "tests/support/temp_folder.h"

namespace {

struct Record {
    ULONG number;
    std::string name;
    bool operator==(const Record&) const = default;
};

// line: the record concerned, counted from 0, or -1 for the whole file.
[[noreturn]] void Fail(const char* what, int line) {
    if (line < 0)
        std::fprintf(stderr, "score file fuzzer: %s\n", what);
    else
        std::fprintf(stderr, "score file fuzzer: %s (line %d)\n", what, line + 1);
    std::abort();
}

void WriteScoreFile(const uint8_t* data, std::size_t size) {
    std::ofstream out(kScoreFileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

std::string FileBytes() {
    std::ifstream in(kScoreFileName, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The tables as the game sees them, after checking that every name ends
// inside its field and holds no line end (a name taken from beyond its own
// line).
std::vector<Record> CheckedTables() {
    std::vector<Record> records;
    for (int line = 0; line < kScoreFileRecords; ++line) {
        const ScoreRecord r = ScoreFileRecord(line);
        const void* end = std::memchr(r.name, 0, kNameSize);
        if (end == nullptr) Fail("a name without its terminator", line);
        const std::string name(r.name, static_cast<const char*>(end) - r.name);
        if (name.find_first_of("\r\n") != std::string::npos) Fail("a line end inside a name", line);
        records.push_back({*r.number, name});
    }
    return records;
}

// Every record in the format the game writes: the number, one space, the
// name and CR LF; nothing after the last one.
void CheckSavedText(const std::string& text, const std::vector<Record>& records) {
    std::size_t at = 0;
    for (int line = 0; line < kScoreFileRecords; ++line) {
        const std::string expected =
            std::to_string(records[line].number) + " " + records[line].name + "\r\n";
        if (text.compare(at, expected.size(), expected) != 0) Fail("a record saved wrongly", line);
        at += expected.size();
    }
    if (at != text.size()) Fail("bytes after the last record", -1);
}

// Junk in every table, so that a record the reader forgets to set shows.
void Scribble() {
    for (int line = 0; line < kScoreFileRecords; ++line) {
        const ScoreRecord r = ScoreFileRecord(line);
        *r.number = 0xA5A5A5A5u;
        std::memset(r.name, 0xA5, kNameSize);
    }
}

}  // namespace

// The score file lives in the current directory. Each input is tried in a
// directory of the run's own (in memory where there is a choice, since
// every save syncs), while libFuzzer keeps the directory it was started in
// for the paths it was given.
namespace {

int startDir = -1;
int workDir = -1;

std::filesystem::path WorkParent() {
    const std::filesystem::path shm = "/dev/shm";
    if (std::filesystem::is_directory(shm) && access(shm.c_str(), W_OK) == 0) return shm;
    return std::filesystem::temp_directory_path();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Removed when libFuzzer ends the run, which it does through exit().
    static const TempFolder work("skreel-fuzz", WorkParent());
    startDir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    workDir = open(work.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (startDir < 0 || workDir < 0) {
        std::perror("score file fuzzer: no working directory");
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (fchdir(workDir) != 0) Fail("cannot enter the working directory", -1);
    WriteScoreFile(data, size);
    Scribble();
    LoadScores();
    // A record of this run, so that the save writes the file whatever it
    // held; only where the file leaves no room for one may it stay as it is.
    const bool added = IsNewBestTime(BExpert[kBestTimeLevels - 1], 1);
    if (added) BExpert[kBestTimeLevels - 1] = {1, "fuzz"};
    const std::vector<Record> loaded = CheckedTables();

    SaveScores();
    const std::string saved = FileBytes();
    if (added || saved != std::string(reinterpret_cast<const char*>(data), size))
        CheckSavedText(saved, loaded);

    Scribble();
    LoadScores();
    const std::vector<Record> reloaded = CheckedTables();
    for (int line = 0; line < kScoreFileRecords; ++line)
        if (reloaded[line] != loaded[line]) Fail("the saved file loads back differently", line);
    SaveScores();
    if (FileBytes() != saved) Fail("saving the loaded file again changes its bytes", -1);
    if (fchdir(startDir) != 0) Fail("cannot return to the starting directory", -1);
    return 0;
}
