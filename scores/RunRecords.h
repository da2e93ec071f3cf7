// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The records this run made, told apart from those it loaded, so that a
// save can add them to the file as it is on disk by then: another game
// that saved meanwhile keeps its records.
#pragma once

#include <vector>

#include "scores/Scores.h"

struct RunRecords {
    struct TopEntry {
        LONG skill;
        HScore entry;
    };
    struct BestTime {
        LONG skill;
        ULONG level;
        BestLevel record;
    };
    // Top-20 entries in the order they were made, each table from the top:
    // an entry of a run always stands below the equal ones made before it.
    std::vector<TopEntry> topEntries;
    std::vector<BestTime> bestTimes;

    bool empty() const { return topEntries.empty() && bestTimes.empty(); }
};

// Keeps the tables as LoadScores filled them.
void RememberLoadedRecords();

// The records in the tables that were not there when they were loaded.
RunRecords RecordsOfThisRun();

// Applies records to the tables by the rules that made them: each top-20
// entry by InsertHighScore's, each best time by the best-time rule.
void ApplyRecords(const RunRecords& records);
