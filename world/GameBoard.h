// The board of the level in play, as the game window holds it: the pieces,
// the bitmaps they are drawn with, skill, level and creature pace. The game
// window derives from it, so that level generation stands on its own.
#pragma once

#include "pm/pm.h"

class PlayChar;
class HeroCl;

class GameBoard {
public:
    static constexpr int kMaxBlocks = 620;  // one slot per cell
    static constexpr int kMaxSkreels = 10;

    LONG badguy = 0;                  // creatures on the board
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

    GameBoard() { Skreels[0] = nullptr; Blocks[0] = nullptr; }
    GameBoard(const GameBoard&) = delete;
    GameBoard& operator=(const GameBoard&) = delete;

    // Builds the board of iLevel at iCurrentSkill; the lists must be empty.
    void GenerateNewGame();
    // Destroys every piece and leaves the three lists empty.
    void ClearBlocks();
};
