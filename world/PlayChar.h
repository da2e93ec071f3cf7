// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A piece on the board: the hero, a creature or a wall block. Cells are
// (x, y), column 0 to 30 and row 0 to 19, row 0 at the bottom.
#pragma once

#include "pm/pm.h"
#include "world/DirClass.h"

constexpr int kBoardColumns = 31;
constexpr int kBoardRows = 20;

// The cell size in pixels, from the block bitmaps; the game window fills it
// when it is created.
extern BITMAPINFOHEADER bmi;

class PlayChar {
public:
    POINTL Position;

    PlayChar();
    PlayChar(const PlayChar&) = default;
    PlayChar& operator=(const PlayChar&) = default;
    virtual ~PlayChar() = default;

    // Drawing: the base piece has no picture, so both do nothing.
    virtual void erase(HPS hps);
    virtual void display(HPS hps);

    void position(int x, int y) { Position = {x, y}; }
    POINTL location() const { return Position; }

    // A step of (dx, dy); refused, and undone, when it leaves the rectangle.
    unsigned int move(int dx, int dy);
    // One cell along the signs of Dir's components; marks the piece moved
    // even when the step is refused.
    unsigned int move(DirClass Dir);
    void moveold();
    // Reports a pending move once.
    unsigned int isMoved();

    // The permitted rectangle, corners in any order, bounds inclusive.
    void range(int x1, int y1, int x2, int y2);
    // A random column or row of the rectangle; nothing before range().
    void randx();
    void randy();

    unsigned int is_active() const { return active; }
    void kill() { active = 0; }
    void live() { active = 1; }
    void toggle_live() { active = active ? 0 : 1; }

    void setid(int iid) { sid = iid; }
    int id() const { return sid; }

    // Same cell, whatever the pieces are. Inline: every search of a piece
    // list makes one comparison per piece, thousands in a timer tick.
    unsigned int operator==(const PlayChar& other) const {
        return Position.x == other.Position.x && Position.y == other.Position.y;
    }
    unsigned int operator!=(const PlayChar& other) const { return !(*this == other); }

protected:
    POINTL Old_pos;

    // For the pictured pieces: clear the cell left behind, or draw a bitmap
    // in the current cell.
    void eraseOldCell(HPS hps) const;
    void drawInCell(HPS hps, HBITMAP bitmap, LONG foreground) const;

private:
    POINTL UL_pos;
    POINTL LR_pos;
    int active;
    unsigned int brange;
    int sid;
    unsigned int changed;

    LONG randomIn(LONG low, LONG high) const;
};
