// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The other half of the soak: whole games through skreel-sim, one process
// each, one after another on the same score file, every one required to
// end in order with nothing on standard error (where AddressSanitizer and
// LeakSanitizer would speak) and to leave a score file that keeps and only
// improves the records of the one before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GameSoakReport {
    long games = 0;
    long lines = 0;
    long wonLevels = 0;
    long captures = 0;
    long restarts = 0;
    long skillChanges = 0;
    long dialogs[10] = {};
    long peakKilobytes = 0;  // the largest of any one game
    std::vector<std::string> faults;
};

GameSoakReport RunGameSoak(long games, const std::string& sim, uint32_t seed);
