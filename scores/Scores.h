// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The six score tables, the score file and the rules that place a record.
#pragma once

#include <string>

#include "pm/pm.h"

constexpr int kNameSize = 22;  // 21 characters and the terminator
constexpr int kTopEntries = 20;
constexpr int kBestTimeLevels = 200;

struct HScore {
    ULONG Level;  // levels completed; 0 marks an empty entry
    char Name[kNameSize];
};

struct BestLevel {
    ULONG Time;  // milliseconds; 0 marks a level without a best time
    char Name[kNameSize];
};

extern HScore HBegin[kTopEntries];
extern HScore HIntermediate[kTopEntries];
extern HScore HExpert[kTopEntries];
extern BestLevel BBegin[kBestTimeLevels];
extern BestLevel BIntermediate[kBestTimeLevels];
extern BestLevel BExpert[kBestTimeLevels];

// The score file's name.
extern const char kScoreFileName[];  // "pmSkreel.Scr"

// The score file the tables are loaded from and saved to: kScoreFileName in
// the current folder until the program names another. Its backup, its
// temporary files and the lock of a save are beside it, in its folder.
void UseScoreFile(std::string path);
const char* ScoreFilePath();
// A file beside the score file: `name` in its folder.
std::string BesideScoreFile(const std::string& name);

void LoadScores();
void SaveScores();

// The tables of a skill (211, 212, 213); null for any other value.
HScore* HighScoreTable(LONG skill);
BestLevel* BestTimeTable(LONG skill);

// The best-time record of a level (from 1) at a skill; null above the
// levels the tables hold, or for an unknown skill.
BestLevel* BestTimeRecord(LONG skill, ULONG level);

// Places a score in the skill's top-20 table; the index of the new entry,
// or -1 when the score earns no place.
int InsertHighScore(LONG skill, ULONG score);

// True when a level time beats the record (no time yet, or a slower one).
bool IsNewBestTime(const BestLevel& record, ULONG time);
