// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <cstring>

#include "scores/ScoreFile.h"

// Formats the score tables as text; an empty record still gives "0 ", so later records keep their
// line positions.
std::string ScoreLineText(ULONG number, std::string_view name) {
    return std::to_string(number) + ' ' + std::string(name);
}

std::string ScoreFileText() {
    std::string text;
    for (int line = 0; line < kScoreFileRecords; ++line) {
        const ScoreRecord record = ScoreFileRecord(line);
        // The bound ends the name within its field even when no null byte does.
        text += ScoreLineText(*record.number, {record.name, strnlen(record.name, kNameSize - 1)});
        text += kScoreLineEnd;
    }
    return text;
}
