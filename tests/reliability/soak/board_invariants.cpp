// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "board_invariants.h"

#include "world/Skreel.h"

namespace {

std::string CellText(POINTL at) {
    return "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
}

bool OnBoard(POINTL at) {
    return at.x >= 0 && at.x < kBoardColumns && at.y >= 0 && at.y < kBoardRows;
}

}  // namespace

// The list is read up to its first null; testing the bound first keeps a full array from being
// read past its end.
int BlockCount(const GameBoard& board) {
    int count = 0;
    while (count < GameBoard::kMaxBlocks && board.Blocks[count] != nullptr) ++count;
    return count;
}

// Both Hero and Skreels[i] must be set: neither is tested here.
bool OnTheHero(const GameBoard& board, int i) {
    const POINTL at = board.Skreels[i]->location(), hero = board.Hero->location();
    return at.x == hero.x && at.y == hero.y;
}

std::string BoardFault(const GameBoard& board) {
    // Without a hero nothing else is checked, not even the count of creatures.
    if (board.Hero == nullptr) return "";
    bool block[kBoardColumns][kBoardRows] = {};
    for (int i = 0; i < BlockCount(board); ++i) {
        const POINTL at = board.Blocks[i]->location();
        // This must come before the cell is used as an index: block has room for the board's own
        // cells only.
        if (!OnBoard(at)) return "block " + std::to_string(i) + " off the board at " + CellText(at);
        if (block[at.x][at.y]) return "two blocks at " + CellText(at);
        block[at.x][at.y] = true;
    }
    const POINTL hero = board.Hero->location();
    if (!OnBoard(hero)) return "the hero off the board at " + CellText(hero);
    if (block[hero.x][hero.y]) return "the hero on a block at " + CellText(hero);
    int creatures = 0;
    // The counter outlives the loop, to be held against badguy below. Two creatures in one cell
    // are no fault, so their cells are not marked in block.
    for (; creatures < GameBoard::kMaxSkreels && board.Skreels[creatures] != nullptr; ++creatures) {
        const POINTL at = board.Skreels[creatures]->location();
        const std::string which = "creature " + std::to_string(creatures);
        if (!OnBoard(at)) return which + " off the board at " + CellText(at);
        if (block[at.x][at.y]) return which + " on a block at " + CellText(at);
    }
    if (creatures != board.badguy)
        return std::to_string(creatures) + " creatures listed, " + std::to_string(board.badguy) +
               " counted";
    return "";
}
