// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The in-process half of the soak: the whole program on the headless
// display, played board after board through its own message loop, every
// skill at every level from 1 to 400 in turn, each board for a number of
// hero moves and creature turns, with every board checked after every
// message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct BoardSoakReport {
    long boards = 0;
    long heroMoves = 0;      // key presses that moved the hero
    long creatureSteps = 0;  // creatures that moved on a tick
    long ticks = 0;
    long captures = 0;
    long wonLevels = 0;
    long dialogs[10] = {};  // opened, by resource id
    unsigned long highestLevel = 0;
    long boardsWithoutPause = 0;      // MoveTime at or below 0: a step on every tick
    std::size_t heapAfterWarmUp = 0;  // after the first hundred boards; 0 for fewer
    std::size_t heapAtEnd = 0;
    std::vector<std::string> faults;
};

BoardSoakReport RunBoardSoak(long boards, int movesPerBoard, uint32_t seed);
