// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "scores/Scores.h"

#include "resources/ids.h"
#include "scores/ScoreFile.h"

HScore HBegin[kTopEntries];
HScore HIntermediate[kTopEntries];
HScore HExpert[kTopEntries];
BestLevel BBegin[kBestTimeLevels];
BestLevel BIntermediate[kBestTimeLevels];
BestLevel BExpert[kBestTimeLevels];

const char kScoreFileName[] = "pmSkreel.Scr";

namespace {

std::string& ScoreFile() {
    static std::string path = kScoreFileName;
    return path;
}

}  // namespace

void UseScoreFile(std::string path) { ScoreFile() = std::move(path); }

const char* ScoreFilePath() { return ScoreFile().c_str(); }

std::string BesideScoreFile(const std::string& name) {
    const std::string& path = ScoreFile();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

namespace {

// The tables of the three skills, in the order of their menu ids.
HScore* const kHighScoreTables[] = {HBegin, HIntermediate, HExpert};
BestLevel* const kBestTimeTables[] = {BBegin, BIntermediate, BExpert};

template <class Record>
Record* TableOf(Record* const (&tables)[3], LONG skill) {
    if (skill < IDM_BEGINNER || skill > IDM_EXPERT) return nullptr;
    return tables[skill - IDM_BEGINNER];
}

}  // namespace

HScore* HighScoreTable(LONG skill) { return TableOf(kHighScoreTables, skill); }

BestLevel* BestTimeTable(LONG skill) { return TableOf(kBestTimeTables, skill); }

BestLevel* BestTimeRecord(LONG skill, ULONG level) {
    BestLevel* table = BestTimeTable(skill);
    if (table == nullptr || level < 1 || level > kBestTimeLevels) return nullptr;
    return &table[level - 1];
}

// Equal scores keep the earlier entry above; the new entry keeps the name of
// the one it pushed down, which the name dialog then offers as its text.
int InsertHighScore(LONG skill, ULONG score) {
    HScore* table = HighScoreTable(skill);
    if (table == nullptr) return -1;
    int p = 0;
    while (p < kTopEntries && table[p].Level >= score) ++p;
    if (p == kTopEntries) return -1;
    for (int i = kTopEntries - 2; i >= p; --i) table[i + 1] = table[i];
    table[p].Level = score;
    return p;
}

bool IsNewBestTime(const BestLevel& record, ULONG time) {
    return record.Time == 0 || record.Time > time;
}

ScoreRecord ScoreFileRecord(int line) {
    constexpr int kTopLines = 3 * kTopEntries;
    if (line < kTopLines) {
        HScore& entry = kHighScoreTables[line / kTopEntries][line % kTopEntries];
        return {&entry.Level, entry.Name};
    }
    const int best = line - kTopLines;
    BestLevel& entry = kBestTimeTables[best % 3][best / 3];
    return {&entry.Time, entry.Name};
}
