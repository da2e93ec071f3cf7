// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What a score file may look like after a run, given the one before it:
// the player's records are kept, in order, and only ever improved.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ScoreLine {
    unsigned long number = 0;  // levels completed, or a time in milliseconds
    std::string name;
    bool operator==(const ScoreLine&) const = default;
};

// The 660 records of a file in the game's own format; nullopt, and what is
// wrong, for anything else.
std::optional<std::vector<ScoreLine>> ParseScoreFile(const std::string& bytes,
                                                     std::string* problem);

// Empty when `after` can follow `before`: every top-20 table in order,
// holding all its old entries but those pushed off its end by better ones;
// every best time the same, with its name, or faster.
std::string ScoreFileProgressFault(const std::vector<ScoreLine>& before,
                                   const std::vector<ScoreLine>& after);
