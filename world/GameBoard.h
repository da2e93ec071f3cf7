// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The board of the level in play, as the game window holds it: the pieces,
// the bitmaps they are drawn with, skill, level and creature pace. The game
// window derives from it, so that level generation stands on its own.
#pragma once

#include <functional>
#include <utility>

#include "pm/pm.h"

class PlayChar;
class HeroCl;

// The calendar time in whole seconds that a new board is drawn from; the
// game window reads the window system's, tests keep one of their own.
using CalendarSource = std::function<long long()>;

class GameBoard {
public:
    static constexpr int kMaxBlocks = 620;  // one slot per cell
    static constexpr int kMaxSkreels = 10;

    LONG badguy = 0;                 // creatures on the board
    PlayChar* Skreels[kMaxSkreels];  // null after the last
    HeroCl* Hero = nullptr;          // null while no board exists
    PlayChar* Blocks[kMaxBlocks];    // null after the last

    HBITMAP hBM_Skreel = 0;
    HBITMAP hBM_Block[5] = {0, 0, 0, 0, 0};
    HBITMAP hBM_Hero = 0;
    HBITMAP hBM_Skeleton = 0;

    LONG iCurrentSkill = 0;  // Skill::Beginner, Intermediate or Expert
    ULONG iLevel = 0;        // from 1
    double MoveTime = 0;     // ms between two creature steps

    explicit GameBoard(CalendarSource calendar) : calendar_(std::move(calendar)) {
        Skreels[0] = nullptr;
        Blocks[0] = nullptr;
    }
    GameBoard(const GameBoard&) = delete;
    GameBoard& operator=(const GameBoard&) = delete;

    // Builds the board of iLevel at iCurrentSkill; the lists must be empty.
    // The calendar is read once, at the start: the same second gives the
    // same board.
    void GenerateNewGame();
    // Destroys every piece and leaves the three lists empty.
    void ClearBlocks();

private:
    CalendarSource calendar_;
};
