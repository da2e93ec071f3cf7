// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "score_file_fixture.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

void ScoreFileTest::SetUp() {
    previous_ = fs::current_path();
    // Must precede LoadScores, which would otherwise look for the relative score file name in the
    // previous folder.
    fs::current_path(dir());
    LoadScores();  // no file: every table empty
}

// Out of the folder before it goes with the fixture.
void ScoreFileTest::TearDown() { fs::current_path(previous_); }

std::vector<std::string> ScoreFileTest::entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir()))
        names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so sorting lets tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

void WriteFile(const std::string& name, const std::string& bytes) {
    // Binary mode keeps "\r\n" and odd bytes exactly as given.
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream bytes;
    // A missing file inserts nothing, so it reads as an empty string, just like an empty file.
    bytes << in.rdbuf();
    return bytes.str();
}

std::string EmptyScoreFile() {
    std::string text;
    // 3 top tables of 20 plus 3 skills of 200 levels make 660 lines. Each is four bytes, so
    // substr(400) skips 100 records.
    for (int i = 0; i < 660; ++i) text += "0 \r\n";
    return text;
}

namespace {

template <class Record, std::size_t N>
void Junk(Record (&table)[N]) {
    // Overwrites the names' terminators too, so anything a load fails to reset shows up.
    for (Record& r : table) std::memset(&r, 'j', sizeof r);
}

ULONG NumberOf(const HScore& r) { return r.Level; }
ULONG NumberOf(const BestLevel& r) { return r.Time; }

template <class Record, std::size_t N>
bool Empty(const Record (&table)[N]) {
    return std::all_of(std::begin(table), std::end(table), [](const Record& r) {
        // Checks the whole name array, since junk after a leading NUL would escape a string
        // comparison.
        return NumberOf(r) == 0 &&
               std::all_of(std::begin(r.Name), std::end(r.Name), [](char c) { return c == 0; });
    });
}

}  // namespace

void FillTablesWithJunk() {
    Junk(HBegin);
    Junk(HIntermediate);
    Junk(HExpert);
    Junk(BBegin);
    Junk(BIntermediate);
    Junk(BExpert);
}

bool AllTablesEmpty() {
    return Empty(HBegin) && Empty(HIntermediate) && Empty(HExpert) && Empty(BBegin) &&
           Empty(BIntermediate) && Empty(BExpert);
}
