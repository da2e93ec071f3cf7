// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A step direction on the board: a component along the columns (x) and one
// along the rows (y). Pieces use only the signs of the components; the turns
// know only the eight unit directions and leave anything else alone.
#pragma once

class DirClass {
public:
    struct Pos {
        int x;
        int y;
    };

    DirClass() : DPos{0, 0} {}

    void set(int x, int y) { DPos = {x, y}; }
    void clear() { DPos = {0, 0}; }
    unsigned int isclear() const { return DPos.x == 0 && DPos.y == 0; }

    // Each sets one component and keeps the other.
    void up() { DPos.y = -1; }
    void down() { DPos.y = 1; }
    void left() { DPos.x = -1; }
    void right() { DPos.x = 1; }

    unsigned int isup() const { return DPos.y < 0; }
    unsigned int isdown() const { return DPos.y > 0; }
    unsigned int isleft() const { return DPos.x < 0; }
    unsigned int isright() const { return DPos.x > 0; }

    // The half turn (the game's `not`, a reserved word here).
    void reverse() { DPos = {-DPos.x, -DPos.y}; }

    // Eighth turns. With row 0 at the bottom of the screen, rotateCCW turns
    // clockwise as seen there and rotateCW counter-clockwise.
    void rotateCCW();
    void rotateCW();

private:
    Pos DPos;
};
