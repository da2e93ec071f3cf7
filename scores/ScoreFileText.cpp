// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <cstring>

#include "scores/ScoreFile.h"

std::string ScoreFileText() {
    std::string text;
    for (int line = 0; line < kScoreFileRecords; ++line) {
        const ScoreRecord record = ScoreFileRecord(line);
        text += std::to_string(*record.number);
        text += ' ';
        text.append(record.name, strnlen(record.name, kNameSize - 1));
        text += "\r\n";
    }
    return text;
}
