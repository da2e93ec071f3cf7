// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "world/PlayChar.h"

#include <algorithm>

#include "world/RandClass.h"

BITMAPINFOHEADER bmi = {sizeof(BITMAPINFOHEADER), 0, 0, 0, 0};

namespace {

// The board sits one pixel in from the left and above the status line.
constexpr LONG kBoardLeft = 1;
constexpr LONG kBoardBottom = 20;

POINTL CellOrigin(POINTL cell) {
    return {cell.x * bmi.cx + kBoardLeft, cell.y * bmi.cy + kBoardBottom};
}

}  // namespace

PlayChar::PlayChar()
    : Position{0, 0},
      Old_pos{0, 0},
      UL_pos{0, 0},
      LR_pos{0, 0},
      active(1),
      brange(0),
      sid(0),
      changed(0) {}

void PlayChar::erase(HPS) {}

void PlayChar::display(HPS) {}

unsigned int PlayChar::move(int dx, int dy) {
    Old_pos = Position;
    Position.x += dx;
    Position.y += dy;
    if (!brange) return 1;
    if (Position.x < UL_pos.x || Position.y < UL_pos.y || Position.x > LR_pos.x ||
        Position.y > LR_pos.y) {
        Position = Old_pos;
        return 0;
    }
    return 1;
}

unsigned int PlayChar::move(DirClass Dir) {
    const int dx = static_cast<int>(Dir.isright()) - static_cast<int>(Dir.isleft());
    const int dy = static_cast<int>(Dir.isdown()) - static_cast<int>(Dir.isup());
    changed = 1;
    return move(dx, dy);
}

void PlayChar::moveold() {
    Position = Old_pos;
    changed = 0;
}

unsigned int PlayChar::isMoved() {
    if (!changed) return 0;
    changed = 0;
    return 1;
}

void PlayChar::range(int x1, int y1, int x2, int y2) {
    UL_pos = {std::min(x1, x2), std::min(y1, y2)};
    LR_pos = {std::max(x1, x2), std::max(y1, y2)};
    brange = 1;
}

void PlayChar::randx() {
    if (brange) Position.x = randomIn(UL_pos.x, LR_pos.x);
}

void PlayChar::randy() {
    if (brange) Position.y = randomIn(UL_pos.y, LR_pos.y);
}

// The quotient is taken in extended precision, as the game always did: that
// is what keeps the top column out of reach (32767 / (32767.0 / 30) falls
// just below 30 there, while a double division rounds it up to 30). A
// rectangle one cell wide yields its only cell.
LONG PlayChar::randomIn(LONG low, LONG high) const {
    const int r = next_random();
    const LONG width = high - low;
    if (width == 0) return low;
    const double divisor = 32767.0 / width;
    const long double sum = static_cast<long double>(r) / divisor + low;
    return static_cast<LONG>(sum);
}

void PlayChar::eraseOldCell(HPS hps) const {
    const POINTL origin = CellOrigin(Old_pos);
    const RECTL cell = {origin.x, origin.y, origin.x + bmi.cx, origin.y + bmi.cy};
    WinFillRect(hps, &cell, CLR_PALEGRAY);
}

void PlayChar::drawInCell(HPS hps, HBITMAP bitmap, LONG foreground) const {
    const POINTL origin = CellOrigin(Position);
    WinDrawBitmap(hps, bitmap, nullptr, &origin, foreground, CLR_NEUTRAL, DBM_NORMAL);
}
