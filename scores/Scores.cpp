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

HScore* HighScoreTable(LONG skill) {
    switch (skill) {
        case IDM_BEGINNER:
            return HBegin;
        case IDM_INTERMEDIATE:
            return HIntermediate;
        case IDM_EXPERT:
            return HExpert;
        default:
            return nullptr;
    }
}

BestLevel* BestTimeTable(LONG skill) {
    switch (skill) {
        case IDM_BEGINNER:
            return BBegin;
        case IDM_INTERMEDIATE:
            return BIntermediate;
        case IDM_EXPERT:
            return BExpert;
        default:
            return nullptr;
    }
}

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
        HScore* tables[] = {HBegin, HIntermediate, HExpert};
        HScore& entry = tables[line / kTopEntries][line % kTopEntries];
        return {&entry.Level, entry.Name};
    }
    BestLevel* tables[] = {BBegin, BIntermediate, BExpert};
    const int best = line - kTopLines;
    BestLevel& entry = tables[best % 3][best / 3];
    return {&entry.Time, entry.Name};
}
