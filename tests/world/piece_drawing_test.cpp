// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "cell_size.h"
#include "headless_canvas.h"
#include "test_board.h"

namespace {

struct Kind {
    std::string name;
    std::function<PlayChar*(HBITMAP)> make;
};

const Kind kKinds[] = {
    {"hero", [](HBITMAP b) { return new HeroCl(b); }},
    {"creature", [](HBITMAP b) { return new SkreelCl(b); }},
    {"block", [](HBITMAP b) { return new BlockCl(b); }},
};

// Each piece draws its bitmap in exactly its cell and erases exactly the
// cell it left, whatever stands around.
TEST(PieceDrawing, DisplayFillsTheCurrentCellAndEraseClearsOnlyTheOldOne) {
    Canvas canvas;
    for (const Kind& kind : kKinds) {
        const RECTL all = {0, 0, 600, 440};
        WinFillRect(canvas.hps(), &all, CLR_PALEGRAY);
        TestBoard neighbours;
        for (const POINTL& c : {POINTL{4, 6}, POINTL{4, 8}, POINTL{3, 7}, POINTL{5, 7}}) {
            neighbours.block(c.x, c.y, canvas.bitmap(5)).display(canvas.hps());
        }
        std::unique_ptr<PlayChar> piece(kind.make(canvas.bitmap(0)));
        piece->range(0, 0, 30, 19);
        piece->position(4, 7);
        piece->display(canvas.hps());
        canvas.snap();
        EXPECT_EQ(canvas.cellColour(4, 7), kBitmapColours[0]) << kind.name;

        piece->move(1, 1);
        piece->display(canvas.hps());
        piece->erase(canvas.hps());
        canvas.snap();
        EXPECT_EQ(canvas.cellColour(5, 8), kBitmapColours[0]) << kind.name;
        EXPECT_EQ(canvas.cellColour(4, 7), kPaleGray) << kind.name;
        for (const POINTL& c : {POINTL{4, 6}, POINTL{4, 8}, POINTL{3, 7}, POINTL{5, 7}}) {
            EXPECT_EQ(canvas.cellColour(c.x, c.y), kBitmapColours[5]) << kind.name;
        }
    }
}

// Cell (x, y) starts at pixel (19x + 1, 20y + 20): the board spans pixels 1
// to 589 across and 20 to 419 up.
TEST(PieceDrawing, TheBoardsCornerCellsSitAtTheirPixels) {
    Canvas canvas;
    TestBoard board;
    board.block(0, 0, canvas.bitmap(1)).display(canvas.hps());
    board.block(30, 19, canvas.bitmap(2)).display(canvas.hps());
    canvas.snap();
    const struct {
        int x, y;
        uint32_t colour;
    } kPixels[] = {
        {1, 20, kBitmapColours[1]},
        {19, 39, kBitmapColours[1]},
        {0, 20, kPaleGray},
        {1, 19, kPaleGray},
        {20, 20, kPaleGray},
        {1, 40, kPaleGray},
        {571, 400, kBitmapColours[2]},
        {589, 419, kBitmapColours[2]},
        {570, 400, kPaleGray},
        {590, 419, kPaleGray},
        {589, 420, kPaleGray},
        {571, 399, kPaleGray},
    };
    for (const auto& p : kPixels) {
        EXPECT_EQ(canvas.pixel(p.x, p.y), p.colour) << "pixel (" << p.x << "," << p.y << ")";
    }
}

// A creature's step shows it in the new cell and clears the old one.
TEST(PieceDrawing, ACreatureStepIsDrawnAtOnce) {
    Canvas canvas;
    TestBoard board;
    SkreelCl& w = board.skreel(3, 3, canvas.bitmap(4));
    w.display(canvas.hps());
    HeroCl& hero = board.hero(3, 9);
    DirClass up;
    up.set(0, 1);
    ASSERT_EQ(canmoveskreel(board.Blocks(), board.Skreels(), hero, up, 0, canvas.hps()), 1u);
    canvas.snap();
    EXPECT_EQ(canvas.cellColour(3, 4), kBitmapColours[4]);
    EXPECT_EQ(canvas.cellColour(3, 3), kPaleGray);
}

// Unlike the hero and blocks, a creature draws itself before it clears the
// cell it left: with cells 10 pixels wide under 19-pixel bitmaps, a step to
// the left ends with the overlap cleared.
TEST(PieceDrawing, ACreatureDrawsItsNewCellBeforeClearingTheOld) {
    Canvas canvas;
    const CellSize narrow(10, 20);
    TestBoard board;
    SkreelCl& w = board.skreel(4, 0, canvas.bitmap(4));
    HeroCl& hero = board.hero(0, 10);
    DirClass left;
    left.set(-1, 0);
    ASSERT_EQ(canmoveskreel(board.Blocks(), board.Skreels(), hero, left, 0, canvas.hps()), 1u);
    canvas.snap();
    EXPECT_EQ(canvas.pixel(35, 30), kBitmapColours[4]);
    EXPECT_EQ(canvas.pixel(45, 30), kPaleGray);
    ASSERT_TRUE(IsAt(w, 3, 0));
}

}  // namespace
