// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game/StatusText.h"

#include <charconv>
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

// As printf's "%3.2f" gives it (to_chars rounds the same way), without
// printf's cost: the clock is written at every frame tick.
std::string ClockText(double seconds) {
    char text[48];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 2);
    std::string shown(text, end.ptr);
    if (shown.size() < 3) shown.insert(0, 3 - shown.size(), ' ');
    return shown;
}
