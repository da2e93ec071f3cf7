// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The texts of the status line below the board.
#pragma once

#include <string>

#include "scores/Scores.h"

// The label whose gap of nine blanks takes the running clock.
inline constexpr char kTimeLabel[] = "Your Time :         seconds";

// The level's best time; a level without a record (none kept above the
// levels the tables hold) reads as an empty record: no name, 0.000.
std::string BestTimeText(const BestLevel* record);

// The running clock, in seconds.
std::string ClockText(double seconds);
