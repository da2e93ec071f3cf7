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

// As printf's "%3.2f" gives it, through to_chars (which rounds the same
// way) where the library has it for floating point, as it is written at
// every frame tick and printf costs four times as much; the page's library
// has it only for whole numbers.
std::string ClockText(double seconds) {
    char text[48];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 2);
    std::string shown(text, end.ptr);
    if (shown.size() < 3) shown.insert(0, 3 - shown.size(), ' ');
    return shown;
#else
    std::snprintf(text, sizeof text, "%3.2f", seconds);
    return text;
#endif
}
