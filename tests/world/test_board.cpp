// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "test_board.h"

#include <algorithm>

namespace {

// Builds boards for tests: each piece is made on the heap, given the whole board as its range,
// placed and owned by TestBoard, while blocks and skreels also go into raw pointer lists. Those
// lists start all null, so the entry after the newest piece ends them.
template <class Piece>
Piece* Placed(Piece* piece, int x, int y) {
    piece->range(0, 0, kBoardColumns - 1, kBoardRows - 1);
    piece->position(x, y);
    return piece;
}

bool OnBoard(POINTL c) { return c.x >= 0 && c.y >= 0 && c.x < kBoardColumns && c.y < kBoardRows; }

}  // namespace

BlockCl& TestBoard::block(int x, int y, HBITMAP bmp) {
    BlockCl* b = Placed(new BlockCl(bmp), x, y);
    owned_.emplace_back(b);
    blocks_[blockCount_++] = b;
    return *b;
}

void TestBoard::blocks(std::initializer_list<POINTL> cells, HBITMAP bmp) {
    for (const POINTL& c : cells) block(c.x, c.y, bmp);
}

void TestBoard::wallIn(POINTL centre, std::initializer_list<POINTL> open) {
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const POINTL c = {centre.x + dx, centre.y + dy};
            const bool isOpen = std::any_of(open.begin(), open.end(),
                                            [&](POINTL o) { return o.x == c.x && o.y == c.y; });
            // The centre itself is skipped; around (0, 0) only (0, 1), (1, 0) and (1, 1) can get a
            // block.
            if ((dx || dy) && OnBoard(c) && !isOpen) block(c.x, c.y);
        }
    }
}

SkreelCl& TestBoard::skreel(int x, int y, HBITMAP bmp) {
    SkreelCl* s = Placed(new SkreelCl(bmp), x, y);
    owned_.emplace_back(s);
    skreels_[skreelCount_++] = s;
    return *s;
}

HeroCl& TestBoard::hero(int x, int y, HBITMAP bmp) {
    // A second call deletes the earlier hero, so references to it must not be used afterwards.
    hero_.reset(Placed(new HeroCl(bmp), x, y));
    return *hero_;
}

bool IsAt(const PlayChar& piece, int x, int y) {
    return piece.Position.x == x && piece.Position.y == y;
}
