// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cell_size.h"
#include "direction_signs.h"
#include "headless_canvas.h"
#include "test_board.h"

namespace {

// Checks what a hero's step does to the pieces and to the screen. The first test sets up a board
// from each table row, makes one move without a presentation space and compares the return value
// and the positions. The second draws on a real canvas with cells too narrow for the bitmaps, so
// that overlaps left in the picture reveal the order of drawing.
struct PushCase {
    std::string name;
    POINTL hero;
    Signs dir;
    std::vector<POINTL> blocks;
    std::vector<POINTL> creatures;  // killed ones block as well
    bool moved;
    POINTL heroAfter;
    std::vector<POINTL> blocksAfter;  // in list order; unchanged when empty
};

// The edge cases rest on columns ending at 30 and rows at 19: the diagonal line up to (18, 19)
// would need (19, 20), so nothing moves. In the last row the gap at (7, 5) ends the line, so only
// the block at (6, 5) moves, into that gap.
const PushCase kPushes[] = {
    {"step off the right edge", {30, 5}, {1, 0}, {}, {}, false, {30, 5}, {}},
    {"step below row 0", {4, 0}, {0, -1}, {}, {}, false, {4, 0}, {}},
    {"step into an empty cell", {5, 5}, {0, 1}, {}, {}, true, {5, 6}, {}},
    {"a direction beyond one cell still steps one", {5, 5}, {5, -3}, {}, {}, true, {6, 4}, {}},
    {"line of three with room beyond",
     {5, 5},
     {1, 0},
     {{6, 5}, {7, 5}, {8, 5}},
     {},
     true,
     {6, 5},
     {{7, 5}, {8, 5}, {9, 5}}},
    {"line of three ending at the edge",
     {27, 5},
     {1, 0},
     {{28, 5}, {29, 5}, {30, 5}},
     {},
     false,
     {27, 5},
     {}},
    {"line with a creature beyond", {5, 5}, {1, 0}, {{6, 5}, {7, 5}}, {{8, 5}}, false, {5, 5}, {}},
    {"diagonal line with room beyond",
     {5, 5},
     {1, 1},
     {{6, 6}, {7, 7}, {8, 8}},
     {},
     true,
     {6, 6},
     {{7, 7}, {8, 8}, {9, 9}}},
    {"diagonal line ending at the top edge",
     {15, 16},
     {1, 1},
     {{16, 17}, {17, 18}, {18, 19}},
     {},
     false,
     {15, 16},
     {}},
    {"diagonal line down to the left with a creature beyond",
     {5, 5},
     {-1, -1},
     {{4, 4}, {3, 3}},
     {{2, 2}},
     false,
     {5, 5},
     {}},
    {"the hero onto a creature", {5, 5}, {0, 1}, {}, {{5, 6}}, false, {5, 5}, {}},
    {"only the unbroken part of a line moves",
     {5, 5},
     {1, 0},
     {{6, 5}, {6, 6}, {8, 5}},
     {},
     true,
     {6, 5},
     {{7, 5}, {6, 6}, {8, 5}}},
};

TEST(HeroPush, PushesTheUnbrokenLineAheadAllOrNothing) {
    for (const PushCase& c : kPushes) {
        TestBoard board;
        for (const POINTL& b : c.blocks) board.block(b.x, b.y);
        for (const POINTL& s : c.creatures) board.skreel(s.x, s.y).kill();
        HeroCl& hero = board.hero(c.hero.x, c.hero.y);

        EXPECT_EQ(move(board.Blocks(), board.Skreels(), hero, Dir(c.dir.x, c.dir.y), 0),
                  c.moved ? 1 : 0)
            << c.name;
        EXPECT_TRUE(IsAt(hero, c.heroAfter.x, c.heroAfter.y)) << c.name;
        // An empty blocksAfter means that the blocks must still be where they started, which is
        // what a refused push has to leave.
        const std::vector<POINTL>& after = c.blocksAfter.empty() ? c.blocks : c.blocksAfter;
        for (std::size_t i = 0; i < after.size(); ++i) {
            // Compared by index, so a push must also keep the order of the list.
            EXPECT_TRUE(IsAt(*board.Blocks()[i], after[i].x, after[i].y))
                << c.name << ", block " << i;
        }
        for (std::size_t i = 0; i < c.creatures.size(); ++i) {
            EXPECT_TRUE(IsAt(*board.Skreels()[i], c.creatures[i].x, c.creatures[i].y)) << c.name;
        }
    }
}

// With cells narrower than the bitmaps every drawing overlaps the next
// cell, so the final pixels tell the order of the drawing calls: the
// farthest block first, and for each piece its old cell erased before it
// is drawn in the new one.
struct OrderCase {
    std::string name;
    int heroX;
    // The step of the push, and also the direction in which the three blocks are lined up from the
    // hero.
    int dx;
    struct Sample {
        int x;
        uint32_t colour;
    };
    std::vector<Sample> samples;  // along the middle of row 0
};

// Pushed right, red ends at pixels 31 to 49 and yellow at 41 to 59; red at 45 shows that yellow
// was drawn earlier. Pushed left, the hero goes from 41 to 59 to 31 to 49; blue at 45 shows that
// the old cell was erased first, while blue at 55 is left from the first drawing, beyond the 10
// pixels erased.
TEST(HeroPush, RedrawsTheFarthestBlockFirstAndErasesBeforeDrawing) {
    Canvas canvas;
    const uint32_t blue = kBitmapColours[0], green = kBitmapColours[1], red = kBitmapColours[2],
                   yellow = kBitmapColours[3];
    // Hero blue, then blocks green, red, yellow outward; cells 10 pixels
    // wide hold 19-pixel bitmaps.
    const OrderCase kCases[] = {
        {"push to the right",
         0,
         1,
         {{5, kPaleGray}, {20, blue}, {35, green}, {45, red}, {55, yellow}, {65, kPaleGray}}},
        {"push to the left",
         4,
         -1,
         {{5, yellow},
          {15, red},
          {25, green},
          {35, blue},
          {45, blue},
          {55, blue},
          {65, kPaleGray}}},
    };
    // Must come after the canvas, whose constructor sets 19 x 20 cells. It is also destroyed
    // first, so the sizes are restored in the right order.
    const CellSize narrow(10, 20);
    for (const OrderCase& c : kCases) {
        const RECTL all = {0, 0, 600, 440};
        // Both cases share one canvas, so what the previous one drew has to be cleared.
        WinFillRect(canvas.hps(), &all, CLR_PALEGRAY);
        TestBoard board;
        HeroCl& hero = board.hero(c.heroX, 0, canvas.bitmap(0));
        for (int i = 1; i <= 3; ++i) board.block(c.heroX + i * c.dx, 0, canvas.bitmap(i));
        hero.display(canvas.hps());
        for (int i = 0; i < 3; ++i) board.Blocks()[i]->display(canvas.hps());

        // Without a completed push the samples would mean nothing, so the test stops here.
        ASSERT_EQ(move(board.Blocks(), board.Skreels(), hero, Dir(c.dx, 0), canvas.hps()), 1)
            << c.name;
        canvas.snap();
        for (const auto& s : c.samples) {
            // With cells 20 high, row 0 covers y from 20 to 39, so 30 lies in its middle.
            EXPECT_EQ(canvas.pixel(s.x, 30), s.colour) << c.name << ", pixel " << s.x;
        }
    }
}

}  // namespace
