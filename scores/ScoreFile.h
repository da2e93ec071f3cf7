// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The score file's lines in order: the three top-20 tables one after the
// other, then the best times level by level, all three skills of a level
// together. Reading and writing walk the same order.
#pragma once

#include <string>
#include <string_view>

#include "scores/Scores.h"

constexpr int kScoreFileRecords = 3 * kTopEntries + 3 * kBestTimeLevels;  // 660

struct ScoreRecord {
    ULONG* number;  // Level or Time
    char* name;     // kNameSize bytes
};

// The record of line `line`, counted from 0.
ScoreRecord ScoreFileRecord(int line);

// What reading the file at the score file's name found.
struct ScoreFileContents {
    bool exists = false;    // something stands at the name
    bool readable = false;  // a plain file, read without error
    bool readToEnd = true;  // no byte after the last record read was left unread
    int stoppedAtLine = 0;  // the line, from 1, of the bad record when not read to the end
    std::string bytes;      // the file as it was read
};

// Fills the six tables from the file at the score file's name, every record
// that the file does not hold empty.
ScoreFileContents ReadScoreFile();

// The file the six tables give, byte for byte.
std::string ScoreFileText();

// One line of the score file without its end: the number, one space, the
// name. The replays carry the records they start from in the same form.
std::string ScoreLineText(ULONG number, std::string_view name);
inline constexpr char kScoreLineEnd[] = "\r\n";
