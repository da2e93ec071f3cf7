// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Hand-made boards: pieces placed by cell in null-terminated lists shaped
// as the game window holds them, every piece bounded by the board.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "world/GameBoard.h"
#include "world/Skreel.h"

class TestBoard {
public:
    TestBoard() = default;
    TestBoard(const TestBoard&) = delete;
    TestBoard& operator=(const TestBoard&) = delete;

    BlockCl& block(int x, int y, HBITMAP bmp = 0);
    void blocks(std::initializer_list<POINTL> cells, HBITMAP bmp = 0);
    // Blocks on the neighbour cells of `centre` that are on the board,
    // except the `open` ones.
    void wallIn(POINTL centre, std::initializer_list<POINTL> open = {});
    SkreelCl& skreel(int x, int y, HBITMAP bmp = 0);
    HeroCl& hero(int x, int y, HBITMAP bmp = 0);

    PlayChar** Blocks() { return blocks_; }
    PlayChar** Skreels() { return skreels_; }
    HeroCl& Hero() { return *hero_; }

private:
    std::vector<std::unique_ptr<PlayChar>> owned_;
    std::unique_ptr<HeroCl> hero_;
    PlayChar* blocks_[GameBoard::kMaxBlocks] = {};
    PlayChar* skreels_[GameBoard::kMaxSkreels] = {};
    int blockCount_ = 0;
    int skreelCount_ = 0;
};

bool IsAt(const PlayChar& piece, int x, int y);
