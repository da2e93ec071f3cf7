// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What the game window shows: board frame, status line, pieces, clock and
// the congratulation box.
#include "game/Painting.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "pm/headless.h"
#include "world/Skreel.h"

namespace {

using Painting = GameFixture;

// Whether the cell (x, y) of the board shows anything but background.
bool CellDrawn(const pm::Image& shot, int x, int y) {
    // Pixels count upward from the client's bottom left. Row 0 starts at y 20, just above the
    // separator at 19, and column 0 at x 1, inside the frame. Cell (15, 10) thus covers x 286 to
    // 304 and y 220 to 239.
    const int left = x * 19 + 1, bottom = y * 20 + 20;
    for (int py = bottom; py < bottom + 20; ++py)
        for (int px = left; px < left + 19; ++px)
            if (ClientPixel(shot, px, py) != kPaleGray) return true;
    return false;
}

TEST_F(Painting, TheFrameSeparatorAndStatusLineSurroundTheBoard) {
    SetBoard({}, {}, {15, 10});
    pm::Image shot = Shot();
    EXPECT_EQ(ClientPixel(shot, 0, 0), kBlack);
    EXPECT_EQ(ClientPixel(shot, 592, 200), kBlack);
    EXPECT_EQ(ClientPixel(shot, 300, 0), kBlack);
    // The separator runs from x 5 to 588 and stops short of the frame; the pixels at 4 and 589 pin
    // down both ends.
    EXPECT_EQ(ClientPixel(shot, 5, 19), kBlack);
    EXPECT_EQ(ClientPixel(shot, 588, 19), kBlack);
    EXPECT_EQ(ClientPixel(shot, 4, 19), kPaleGray);
    EXPECT_EQ(ClientPixel(shot, 589, 19), kPaleGray);
    EXPECT_TRUE(AnyPixel(shot, 10, 3, 85, 18, RedInk));     // "Your Time :"
    EXPECT_TRUE(AnyPixel(shot, 136, 3, 276, 18, RedInk));   // "seconds" after the gap
    EXPECT_FALSE(AnyPixel(shot, 85, 3, 136, 19, RedInk));   // the clock is not painted
    EXPECT_TRUE(AnyPixel(shot, 276, 3, 592, 18, BlueInk));  // the best time
}

TEST_F(Painting, EveryPieceIsDrawnInItsCellAndNothingElse) {
    // The pieces stand in the four corners of the board, where an error in the cell arithmetic
    // would push them over an edge. Three of the empty cells are direct neighbours of a corner, so
    // a picture that spills over is caught.
    SetBoard({{0, 0}, {30, 0}}, {{30, 19}}, {0, 19});
    pm::Image shot = Shot();
    for (CellAt drawn : {CellAt{0, 0}, CellAt{30, 0}, CellAt{30, 19}, CellAt{0, 19}})
        EXPECT_TRUE(CellDrawn(shot, drawn.x, drawn.y)) << drawn.x << "," << drawn.y;
    for (CellAt empty : {CellAt{1, 0}, CellAt{29, 19}, CellAt{15, 10}, CellAt{0, 18}})
        EXPECT_FALSE(CellDrawn(shot, empty.x, empty.y)) << empty.x << "," << empty.y;
    SavePicture(shot, "pieces.png");
}

TEST_F(Painting, TheClockIsRedrawnOnlyWhileALevelRuns) {
    struct Case {
        LONG state;
        bool drawn;
    } cases[] = {
        {MainWindow::Ready, true},
        {MainWindow::Playing, true},
        {MainWindow::Idle, false},
        {MainWindow::Caught, false},
    };
    for (const Case& c : cases) {
        SetBoard({}, {{25, 15}}, {5, 5});
        // The state is set after the board, so it holds whatever state SetBoard leaves. The two
        // states that draw come first; the later ones pass only if the field is blank again by
        // then.
        Game().GameState = c.state;
        pm::headless::AdvanceClock(1234);
        Tick();
        EXPECT_EQ(AnyPixel(Shot(), 85, 3, 136, 19, RedInk), c.drawn) << c.state;
    }
}

TEST_F(Painting, ARepaintClearsTheClockField) {
    pm::headless::AdvanceClock(2500);
    Tick();
    // Without red ink here the final check would prove nothing, so the test stops if the tick drew
    // no clock.
    ASSERT_TRUE(AnyPixel(Shot(), 85, 3, 136, 19, RedInk));
    RepaintNow(Client());
    EXPECT_FALSE(AnyPixel(Shot(), 85, 3, 136, 19, RedInk));
}

TEST_F(Painting, TheCongratulationBoxStandsOverTheBoard) {
    // The box is drawn straight into the client's presentation space, with no level won, and the
    // space is released before the picture is taken.
    HPS hps = WinGetPS(Client());
    DrawCongratulationBox(hps, 200);
    WinReleasePS(hps);
    pm::Image shot = Shot();
    // The left edge, the middle and the right edge are probed on the bottom line at 225 and the
    // top line at 280.
    for (int x : {210, 320, 430}) {
        EXPECT_EQ(ClientPixel(shot, x, 225), kBlack) << x;
        EXPECT_EQ(ClientPixel(shot, x, 280), kBlack) << x;
    }
    EXPECT_EQ(ClientPixel(shot, 211, 226), kPaleGray);
    EXPECT_TRUE(AnyPixel(shot, 250, 255, 420, 275, DarkInk));   // "Congratulations !!!"
    EXPECT_TRUE(AnyPixel(shot, 220, 233, 429, 255, DarkInk));   // "You have compeleted Level 200 "
    EXPECT_FALSE(AnyPixel(shot, 211, 226, 429, 232, DarkInk));  // room below the text
    SavePicture(shot, "congratulation.png");
}

}  // namespace
