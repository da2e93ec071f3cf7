// The score file's lines in order: the three top-20 tables one after the
// other, then the best times level by level, all three skills of a level
// together. Reading and writing walk the same order.
#pragma once

#include "scores/Scores.h"

constexpr int kScoreFileRecords = 3 * kTopEntries + 3 * kBestTimeLevels;  // 660

struct ScoreRecord {
    ULONG* number;  // Level or Time
    char* name;     // kNameSize bytes
};

// The record of line `line`, counted from 0.
ScoreRecord ScoreFileRecord(int line);

// Set by LoadScores when something stands at the file's name that could
// not be read as a score file (no rights, a named pipe, a read error): its
// records were never seen, so SaveScores must not replace it.
extern bool scoreFileUnread;
