// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Filled rectangles, boxes, lines and the colour indices, checked by pixel.
#include "pm/core/errors.h"
#include "pm/drawing/shapes.h"
#include "pm_fixture.h"

namespace {

using pmtest::RgbAt;

// Written as 0xRRGGBB, the form RgbAt's result is compared in, so no alpha byte appears here.
constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlack = 0x000000;

// A 40 by 30 canvas that starts out white. Probes use the same coordinates as the drawing calls,
// with y growing upwards, so a point given to a Gpi call can be probed as it stands.
class Drawing : public pmtest::Canvas {
protected:
    Drawing() : Canvas(40, 30) {}

    // GpiBox takes only one corner and uses the current position as the other, so the move has to
    // come first. The two zeros ask for square corners.
    void Box(LONG control, POINTL from, POINTL to) {
        GpiMove(hps_, &from);
        GpiBox(hps_, control, &to, 0, 0);
    }
    struct Probe {
        int x, y;
        uint32_t rgb;
    };
    // One screenshot serves all probes, so whatever is to be checked must be drawn before the
    // call. A wrong pixel does not stop the loop, and its position is printed.
    void ExpectPixels(std::initializer_list<Probe> probes) {
        const pm::Image shot = pm::headless::Screenshot();
        for (const Probe& p : probes)
            EXPECT_EQ(RgbAt(shot, p.x, p.y), p.rgb) << "at " << p.x << "," << p.y;
    }
};

TEST_F(Drawing, FillRectLeavesOutTheRightAndTopEdges) {
    // Covers x 2 to 5 and y 3 to 7. The probes at x 6 and y 8 sit on the edges that are left out,
    // those at x 1 and y 2 just before the first pixels.
    const RECTL r{2, 3, 6, 8};
    ASSERT_TRUE(WinFillRect(hps_, &r, CLR_RED));
    ExpectPixels({{2, 3, kRed},
                  {5, 7, kRed},
                  {6, 3, kWhite},
                  {2, 8, kWhite},
                  {1, 3, kWhite},
                  {2, 2, kWhite}});
}

TEST_F(Drawing, BoxesIncludeBothCornersInEitherOrder) {
    GpiSetColor(hps_, CLR_BLACK);
    // Unlike WinFillRect, a box owns its far edges: x 10 to 20 and y 10 to 18, which is 11 by 9
    // pixels. The probe at 15,14 shows that an outline leaves the inside alone.
    Box(DRO_OUTLINE, {10, 10}, {20, 18});
    ExpectPixels({{10, 10, kBlack},
                  {20, 18, kBlack},
                  {20, 10, kBlack},
                  {10, 18, kBlack},
                  {15, 10, kBlack},
                  {20, 14, kBlack},
                  {15, 14, kWhite},
                  {21, 18, kWhite},
                  {20, 19, kWhite}});
    GpiSetColor(hps_, CLR_RED);
    // The start is the upper right corner here, yet the same kind of area results: x 2 to 8, y 1
    // to 6.
    Box(DRO_FILL, {8, 6}, {2, 1});
    ExpectPixels(
        {{2, 1, kRed}, {8, 6, kRed}, {5, 3, kRed}, {9, 6, kWhite}, {8, 7, kWhite}, {1, 1, kWhite}});
    // Still red, because the colour stays set in the presentation space until it is changed.
    Box(DRO_OUTLINEFILL, {30, 20}, {33, 22});
    ExpectPixels({{30, 20, kRed}, {33, 22, kRed}, {31, 21, kRed}, {34, 22, kWhite}});
}

TEST_F(Drawing, LinesDrawBothEndsAndMoveTheCurrentPosition) {
    GpiSetColor(hps_, CLR_BLACK);
    // The first line goes 6 across and 3 up, so 3,2 and 5,3 lie exactly on it and the probes do
    // not depend on how a slope is rounded.
    const POINTL start{1, 1}, corner{7, 4}, up{7, 12};
    GpiMove(hps_, &start);
    GpiLine(hps_, &corner);
    GpiLine(hps_, &up);  // from where the first line ended
    ExpectPixels({{1, 1, kBlack},
                  {7, 4, kBlack},
                  {3, 2, kBlack},
                  {5, 3, kBlack},
                  {7, 8, kBlack},
                  {7, 12, kBlack},
                  {7, 13, kWhite},
                  {0, 1, kWhite},
                  {1, 4, kWhite}});
}

TEST_F(Drawing, EveryColourIndexHasItsColour) {
    const struct {
        LONG index;
        uint32_t rgb;
    } colours[] = {
        {CLR_BLACK, 0x000000},      {CLR_NEUTRAL, 0x000000},  {CLR_WHITE, 0xFFFFFF},
        {CLR_BACKGROUND, 0xFFFFFF}, {CLR_PALEGRAY, 0xCCCCCC}, {CLR_BLUE, 0x0000FF},
        {CLR_RED, 0xFF0000},        {CLR_PINK, 0xFF00FF},     {CLR_GREEN, 0x00FF00},
        {CLR_CYAN, 0x00FFFF},       {CLR_YELLOW, 0xFFFF00},   {CLR_DARKGRAY, 0x808080},
        {CLR_DARKBLUE, 0x000080},   {CLR_DARKRED, 0x800000},  {CLR_DARKPINK, 0x800080},
        {CLR_DARKGREEN, 0x008000},  {CLR_DARKCYAN, 0x008080}, {CLR_BROWN, 0x808000},
        {CLR_DEFAULT, 0x000000},
    };
    LONG x = 0;
    for (const auto& c : colours) {
        // Half through WinFillRect, half through GpiSetColor and a line.
        const RECTL cell{x, 0, x + 1, 1};
        WinFillRect(hps_, &cell, c.index);
        GpiSetColor(hps_, c.index);
        // A line that ends where it starts still draws its one pixel. It goes in row 2, clear of
        // the filled cell in row 0.
        const POINTL at{x, 2};
        GpiMove(hps_, &at);
        GpiLine(hps_, &at);
        ++x;
    }
    // Taken after all cells are drawn. By now x equals the number of table entries, which must
    // stay within the canvas width of 40.
    const pm::Image shot = pm::headless::Screenshot();
    for (LONG i = 0; i < x; ++i) {
        EXPECT_EQ(RgbAt(shot, i, 0), colours[i].rgb) << "index " << colours[i].index;
        EXPECT_EQ(RgbAt(shot, i, 2), colours[i].rgb) << "index " << colours[i].index;
    }
}

TEST_F(Drawing, UnknownColoursAndControlsAreRefusedAndDrawNothing) {
    const RECTL r{0, 0, 5, 5};
    // 99 is not a colour index. The refusal shows in the return value and in the last error, and
    // the error is read at once because reading it also clears it.
    EXPECT_FALSE(WinFillRect(hps_, &r, 99));
    EXPECT_EQ(WinGetLastError(hab_), pm::kErrInvalidParameter);
    EXPECT_FALSE(GpiSetColor(hps_, -9));
    const POINTL corner{3, 3};
    EXPECT_EQ(GpiBox(hps_, 7, &corner, 0, 0), 0);
    ExpectPixels({{0, 0, kWhite}, {3, 3, kWhite}});
}

TEST_F(Drawing, ExactColoursThroughSetColorRgb) {
    pm::SetColorRGB(hps_, 0x123456);
    // Start and end are the same, and boxes include both corners, so exactly one pixel is filled.
    Box(DRO_FILL, {4, 4}, {4, 4});
    ExpectPixels({{4, 4, 0x123456}});
}

TEST_F(Drawing, AReleasedSpaceDrawsNothing) {
    // A second space on the same window, so that releasing it leaves the fixture's own hps_
    // usable.
    const HPS gone = WinGetPS(window_);
    WinReleasePS(gone);
    const RECTL r{0, 0, 5, 5};
    EXPECT_FALSE(WinFillRect(gone, &r, CLR_RED));
    EXPECT_EQ(WinGetLastError(hab_), pm::kErrInvalidHandle);
    ExpectPixels({{0, 0, kWhite}});
}

}  // namespace
