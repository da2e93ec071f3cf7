// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A level's board: blocks strewn by chance, the creatures on free cells and
// the hero clear of them. Every raw value is drawn in a fixed order (one per
// cell and one per block, column by column; two per placement attempt), so
// seed, skill and level determine the board.
//
// Boards that the thresholds make practically impossible still end well:
// a board on which all 620 cells draw a block keeps 619, since the list
// needs its terminator; and a placement that fails kMaxPlacementAttempts
// random tries in a row (a number no real board comes near) takes the first
// fitting cell in block order instead. A creature always finds a free cell
// then. For the hero, a fitting cell is free of blocks and creatures, with
// no creature around it; while there is none, the block nearest the centre
// of the board gives way.
#include "world/GameBoard.h"
#include "world/LevelSettings.h"
#include "world/RandClass.h"
#include "world/Skreel.h"

namespace {

constexpr int kMaxPlacementAttempts = 100000;

void GiveBoardRange(PlayChar& piece) { piece.range(0, 0, kBoardColumns - 1, kBoardRows - 1); }

void PlaceBlocks(GameBoard& board, float iRand) {
    Rand<double> density;
    Rand<int> picture;
    int k = 0;
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            if (density.Gen(0.0, 1.0) >= iRand) continue;
            const int b = picture.Gen(0.0, 4.0);
            if (k == GameBoard::kMaxBlocks - 1) continue;
            BlockCl* block = new BlockCl(board.hBM_Block[b]);
            GiveBoardRange(*block);
            block->position(x, y);
            board.Blocks[k++] = block;
        }
    }
    board.Blocks[k] = nullptr;
}

// Random cells until `fits` accepts one; false when every try failed.
template <class Fits>
bool PlaceAtRandom(PlayChar& piece, Fits fits) {
    for (int attempt = 0; attempt < kMaxPlacementAttempts; ++attempt) {
        piece.randx();
        piece.randy();
        if (fits()) return true;
    }
    return false;
}

template <class Fits>
bool PlaceAtFirstFit(PlayChar& piece, Fits fits) {
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            piece.position(x, y);
            if (fits()) return true;
        }
    }
    return false;
}

void PlaceSkreels(GameBoard& board, LONG count) {
    board.badguy = count;
    for (int i = 0; i < count; ++i) board.Skreels[i] = new SkreelCl(board.hBM_Skreel);
    for (int i = 0; i < count; ++i) {
        PlayChar& creature = *board.Skreels[i];
        GiveBoardRange(creature);
        creature.live();
        creature.setid(i);
        auto offBlocks = [&] { return find_pc(board.Blocks, creature) == -1; };
        if (!PlaceAtRandom(creature, offBlocks)) PlaceAtFirstFit(creature, offBlocks);
    }
    board.Skreels[count] = nullptr;
}

// Needed only while no cell fits the hero, and that takes blocks: six
// creatures rule out no more than 54 cells. So there is a block to remove.
void RemoveBlockNearestCentre(GameBoard& board) {
    // Doubled coordinates keep the centre of the even-sized side on a whole
    // number.
    auto distance = [](const POINTL& cell) {
        const LONG dx = 2 * cell.x - (kBoardColumns - 1);
        const LONG dy = 2 * cell.y - (kBoardRows - 1);
        return dx * dx + dy * dy;
    };
    int nearest = 0;
    for (int i = 1; board.Blocks[i] != nullptr; ++i) {
        if (distance(board.Blocks[i]->Position) < distance(board.Blocks[nearest]->Position)) {
            nearest = i;
        }
    }
    delete board.Blocks[nearest];
    for (int i = nearest; board.Blocks[i] != nullptr; ++i) board.Blocks[i] = board.Blocks[i + 1];
}

void PlaceHero(GameBoard& board) {
    board.Hero = new HeroCl(board.hBM_Hero);
    HeroCl& hero = *board.Hero;
    GiveBoardRange(hero);
    auto clear = [&] {
        return find_pc(board.Blocks, hero) == -1 && checkhero(board.Skreels, hero) == 0;
    };
    if (PlaceAtRandom(hero, clear)) return;
    auto clearAndApart = [&] { return clear() && find_pc(board.Skreels, hero) == -1; };
    while (!PlaceAtFirstFit(hero, clearAndApart)) RemoveBlockNearestCentre(board);
}

}  // namespace

void GameBoard::GenerateNewGame() {
    randomize(calendar_());
    const LevelSettings settings = SettingsFor(iCurrentSkill, iLevel);
    MoveTime = settings.moveTime;
    PlaceBlocks(*this, settings.blockThreshold);
    PlaceSkreels(*this, settings.creatures);
    PlaceHero(*this);
}

void GameBoard::ClearBlocks() {
    for (int i = 0; Blocks[i] != nullptr; ++i) {
        delete Blocks[i];
        Blocks[i] = nullptr;
    }
    for (int i = 0; Skreels[i] != nullptr; ++i) {
        delete Skreels[i];
        Skreels[i] = nullptr;
    }
    delete Hero;
    Hero = nullptr;
}
