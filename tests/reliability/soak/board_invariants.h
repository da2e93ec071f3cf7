// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What holds of every board between two messages, whatever has been played
// on it: each piece on the board, no two blocks in one cell, no block under
// a creature or the hero, and the list of creatures as long as the board
// says. (A new board may put the hero on a creature's cell, since only the
// cells around him are checked; no move ever does.)
#pragma once

#include <string>

#include "world/GameBoard.h"

// Empty when the board is sound, else what is wrong with it.
std::string BoardFault(const GameBoard& board);

// The blocks of the board, which no move adds or takes away.
int BlockCount(const GameBoard& board);

// Whether creature i stands on the hero's cell.
bool OnTheHero(const GameBoard& board, int i);
