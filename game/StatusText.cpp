// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game/StatusText.h"

#include <cstdio>
#include <cstring>

std::string BestTimeText(const BestLevel* record) {
    const char* name = record != nullptr ? record->Name : "";
    int nameLength = record != nullptr ? int(strnlen(record->Name, kNameSize)) : 0;
    double seconds = record != nullptr ? double(record->Time) / 1000.0 : 0.0;
    char text[96];
    std::snprintf(text, sizeof text, "Best Time : %.*s %8.3f seconds", nameLength, name, seconds);
    return text;
}

std::string ClockText(double seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%3.2f", seconds);
    return text;
}
