// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "scores/RunRecords.h"

#include <cstring>

#include "resources/ids.h"

namespace {

constexpr LONG kSkills[] = {IDM_BEGINNER, IDM_INTERMEDIATE, IDM_EXPERT};

HScore loadedTop[3][kTopEntries];
BestLevel loadedBest[3][kBestTimeLevels];

bool SameEntry(const HScore& a, const HScore& b) {
    return a.Level == b.Level && std::strncmp(a.Name, b.Name, kNameSize) == 0;
}

// A table changes only by InsertHighScore, which keeps the loaded entries
// in their order and puts a new one where every entry above it has a
// higher or equal score and the loaded entry below it a strictly lower
// one: walking both tables, an entry that is not the next loaded one is new.
void AddNewEntries(LONG skill, const HScore* now, const HScore* loaded, RunRecords* records) {
    int next = 0;
    for (int i = 0; i < kTopEntries; ++i) {
        if (next < kTopEntries && SameEntry(now[i], loaded[next])) {
            ++next;
        } else if (now[i].Level != 0) {
            records->topEntries.push_back({skill, now[i]});
        }
    }
}

}  // namespace

void RememberLoadedRecords() {
    for (int s = 0; s < 3; ++s) {
        std::memcpy(loadedTop[s], HighScoreTable(kSkills[s]), sizeof loadedTop[s]);
        std::memcpy(loadedBest[s], BestTimeTable(kSkills[s]), sizeof loadedBest[s]);
    }
}

RunRecords RecordsOfThisRun() {
    RunRecords records;
    for (int s = 0; s < 3; ++s) {
        AddNewEntries(kSkills[s], HighScoreTable(kSkills[s]), loadedTop[s], &records);
        const BestLevel* best = BestTimeTable(kSkills[s]);
        for (int i = 0; i < kBestTimeLevels; ++i) {
            if (best[i].Time != 0 && best[i].Time != loadedBest[s][i].Time)
                records.bestTimes.push_back({kSkills[s], ULONG(i + 1), best[i]});
        }
    }
    return records;
}

void ApplyRecords(const RunRecords& records) {
    for (const auto& top : records.topEntries) {
        const int p = InsertHighScore(top.skill, top.entry.Level);
        if (p >= 0) std::memcpy(HighScoreTable(top.skill)[p].Name, top.entry.Name, kNameSize);
    }
    for (const auto& best : records.bestTimes) {
        BestLevel* record = BestTimeRecord(best.skill, best.level);
        if (IsNewBestTime(*record, best.record.Time)) *record = best.record;
    }
}
