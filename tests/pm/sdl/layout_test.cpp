// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "pm/sdl/scaled_copy.h"

namespace pm {
namespace {

// Checks the arithmetic that places a picture in a window and a window on the desktop, then the
// pixel copy that enlarges it. Scales are whole numbers throughout, so every picture pixel becomes
// an equal square. The frame's coordinates start at the lower left and the window's at the top
// left, and the tests follow that flip in placing the frame as well as in mapping points back.
struct FitCase {
    const char* name;
    int windowWidth, windowHeight;
    int scale, left, top;
};

class PictureFit : public testing::TestWithParam<FitCase> {};

TEST_P(PictureFit, ScalesByAWholeNumberAndCentres) {
    const FitCase& c = GetParam();
    const PictureLayout layout = FitPicture(593, 456, c.windowWidth, c.windowHeight);
    EXPECT_EQ(layout.scale, c.scale);
    EXPECT_EQ(layout.left, c.left);
    EXPECT_EQ(layout.top, c.top);
    // The layout keeps the unscaled size; the scale is stored beside it.
    EXPECT_EQ(layout.width, 593);
    EXPECT_EQ(layout.height, 456);
}

// In 1920 by 1080, the width would allow 3 but 1080 / 456 allows only 2. The margins are then
// (1920 - 1186) / 2 = 367 and (1080 - 912) / 2 = 84. A window smaller than the picture gets
// margins of 0, not negative ones.
INSTANTIATE_TEST_SUITE_P(
    Windows, PictureFit,
    testing::Values(FitCase{"ExactFit", 593, 456, 1, 0, 0},
                    FitCase{"AlmostTwiceStaysSharpAtOne", 1185, 911, 1, 296, 227},
                    FitCase{"MaximisedFullHd", 1920, 1080, 2, 367, 84},
                    FitCase{"WideWindowLimitedByHeight", 3000, 1000, 2, 907, 44},
                    FitCase{"FourK", 3840, 2160, 4, 734, 168},
                    FitCase{"TooSmallShowsTheTopLeft", 500, 400, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// dpi 0 means the density is unknown, and a null desktopScale means the desktop gave none.
struct ScaleCase {
    const char* name;
    float dpi;
    const char* desktopScale;
    int usableWidth, usableHeight;
    int scale;
};

class WindowScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(WindowScale, FollowsTheDesktopAndFitsIt) {
    const ScaleCase& c = GetParam();
    // Two steps: PreferredScale picks a scale from the desktop's setting or the density, and
    // FittingScale lowers it until the picture fits the usable area.
    EXPECT_EQ(FittingScale(PreferredScale(c.dpi, c.desktopScale), 593, 456, c.usableWidth,
                           c.usableHeight),
              c.scale);
}

// 96 dpi counts as scale 1, and 144 dpi, which is 1.5, rounds down. On 1800 by 1000 a scale of 3
// needs 1368 rows, so 2 with its 912 is used. The unreadable "1.5x" is ignored, and 192 dpi
// decides.
INSTANTIATE_TEST_SUITE_P(
    Screens, WindowScale,
    testing::Values(ScaleCase{"Ordinary", 96, nullptr, 1920, 1050, 1},
                    ScaleCase{"UnknownDensity", 0, nullptr, 1920, 1050, 1},
                    ScaleCase{"OneAndAHalfStaysSmall", 144, nullptr, 2880, 1700, 1},
                    ScaleCase{"Double", 192, nullptr, 2880, 1700, 2},
                    ScaleCase{"Triple", 288, nullptr, 3840, 2100, 3},
                    ScaleCase{"TripleOnASmallDesktop", 288, nullptr, 1800, 1000, 2},
                    ScaleCase{"DenseButTinyDesktop", 288, nullptr, 1280, 800, 1},
                    ScaleCase{"DesktopSessionScale", 0, "2", 2880, 1700, 2},
                    ScaleCase{"DesktopScaleBeatsDensity", 288, "1", 3840, 2100, 1},
                    ScaleCase{"DesktopScaleMustFitToo", 96, "3", 1920, 1050, 2},
                    ScaleCase{"NonsenseDesktopScale", 192, "1.5x", 2880, 1700, 2},
                    ScaleCase{"ZeroDesktopScale", 96, "0", 2880, 1700, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// placed is the top left of the picture area inside the borders, not of the title bar.
struct PlaceCase {
    const char* name;
    int scale;
    Borders borders;
    SDL_Rect usable;
    SDL_Point placed;
};

class FramePlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(FramePlace, KeepsTheDecoratedWindowInTheUsableArea) {
    const PlaceCase& c = GetParam();
    FramePlacement placement;
    placement.screen = SDL_Rect{0, 0, 1280, 1024};
    placement.usable = c.usable;
    // The asked position is in unscaled pixels from the lower left of the screen, whereas width
    // and height below are already scaled.
    placement.x = 20;
    placement.y = 10;
    placement.scale = c.scale;
    placement.width = 593 * c.scale;
    placement.height = 456 * c.scale;
    placement.borders = c.borders;
    const SDL_Point at = PlaceFrame(placement);
    EXPECT_EQ(at.x, c.placed.x);
    EXPECT_EQ(at.y, c.placed.y);
}

// Openbox's frame: a 20-pixel title bar, 1-pixel edges, a 5-pixel handle.
constexpr Borders kOpenbox{20, 1, 5, 1};
constexpr SDL_Rect kWholeScreen{0, 0, 1280, 1024};

// With borders at scale 1, x is 20 + 1 = 21 and y is 1024 - 10 - 5 - 456 = 553. At scale 2 the
// offset doubles, so x is 40 + 1 = 41, and a usable height of 940 moves y up to 940 - 5 - 912 =
// 23. At 900 that sum would be -17, so the title bar wins and y is 20.
INSTANTIATE_TEST_SUITE_P(
    Screens, FramePlace,
    testing::Values(
        PlaceCase{"BareScreenAsAsked", 1, {}, kWholeScreen, {20, 558}},
        PlaceCase{"DecoratedCornerAsAsked", 1, kOpenbox, kWholeScreen, {21, 553}},
        PlaceCase{"BottomPanelPushesUp", 1, kOpenbox, {0, 0, 1280, 994}, {21, 533}},
        PlaceCase{"JustBigEnough", 1, kOpenbox, {0, 0, 1280, 481}, {21, 20}},
        PlaceCase{"TopPanelPushesDown", 1, kOpenbox, {0, 560, 1280, 464}, {21, 580}},
        PlaceCase{"LeftPanelPushesRight", 1, kOpenbox, {64, 0, 1216, 1024}, {65, 553}},
        PlaceCase{"TwiceMovedUpToFit", 2, kOpenbox, {0, 0, 1280, 940}, {41, 23}},
        PlaceCase{"TooSmallKeepsTheTitleBarInView", 2, kOpenbox, {0, 0, 1280, 900}, {41, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FramePoint, EveryWindowPixelOfAnEnlargedFramePixelMapsBackToIt) {
    const PictureLayout layout =
        FitPicture(7, 5, 7 * 3 + 4, 5 * 3 + 2);  // scale 3, margins 2 and 1
    ASSERT_EQ(layout.scale, 3);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // Image row y (top-down) is frame row 4 - y (lower-left origin).
            const SDL_Rect r = WindowRect(layout, ScreenRect{x, y, x + 1, y + 1});
            ASSERT_EQ(r.w, 3);
            ASSERT_EQ(r.h, 3);
            for (int dy = 0; dy < 3; ++dy) {
                for (int dx = 0; dx < 3; ++dx) {
                    // Every one of the nine window pixels must give the same point. Image pixel
                    // (0, 0) covers window columns 2 to 4 and rows 1 to 3, and each maps to (0,
                    // 4).
                    const POINTL p = FramePoint(layout, r.x + dx, r.y + dy);
                    ASSERT_EQ(p.x, x);
                    ASSERT_EQ(p.y, 4 - y);
                }
            }
        }
    }
}

// One pixel left of the picture must give -1. Plain integer division would turn -1 / 3 into 0 and
// count the margin as part of the frame. Above the picture y is 5, one past the top row 4.
TEST(FramePoint, TheMarginLiesOutsideTheFrame) {
    const PictureLayout layout = FitPicture(7, 5, 7 * 3 + 4, 5 * 3 + 2);
    const POINTL leftOfPicture = FramePoint(layout, layout.left - 1, layout.top);
    const POINTL aboveThePicture = FramePoint(layout, layout.left, layout.top - 1);
    const POINTL pastTheCorner = FramePoint(layout, layout.left + 21, layout.top + 15);
    EXPECT_EQ(leftOfPicture.x, -1);
    EXPECT_EQ(aboveThePicture.y, 5);
    EXPECT_EQ(pastTheCorner.x, 7);
    EXPECT_EQ(pastTheCorner.y, -1);
}

// A target larger than the copy, filled with a guard value, shows both what
// was written and that nothing outside the rectangle was touched.
class ScaledCopy : public testing::TestWithParam<int> {
protected:
    static constexpr uint32_t kGuard = 0xDEADBEEF;

    // Gives each pixel its own number, so a copy from the wrong place shows up. The top byte is
    // 0xFF, so none can equal the guard value.
    static Image NumberedImage(int width, int height) {
        Image image;
        image.width = width;
        image.height = height;
        for (int i = 0; i < width * height; ++i)
            image.pixels.push_back(0xFF000000u | uint32_t(i + 1));
        return image;
    }
};

TEST_P(ScaledCopy, EnlargesEachPixelIntoASquareAndTouchesNothingElse) {
    const int scale = GetParam();
    const Image source = NumberedImage(9, 6);
    // The rectangle touches no edge of the source, so a copy that ignored its left or top offset
    // would fail.
    const ScreenRect rect{2, 1, 7, 5};
    const int margin = 3;
    const int targetWidth = (rect.right - rect.left) * scale + 2 * margin;
    const int targetHeight = (rect.bottom - rect.top) * scale + 2 * margin;
    std::vector<uint32_t> target(std::size_t(targetWidth) * targetHeight, kGuard);

    // The copy starts behind the margin, and the row step is in bytes and spans the full target
    // width, margins included.
    CopyScaled(source, rect, scale, &target[std::size_t(margin) * targetWidth + margin],
               targetWidth * int(sizeof(uint32_t)));

    for (int y = 0; y < targetHeight; ++y) {
        for (int x = 0; x < targetWidth; ++x) {
            const int ix = x - margin;
            const int iy = y - margin;
            const bool inside = ix >= 0 && iy >= 0 && ix < (rect.right - rect.left) * scale &&
                                iy < (rect.bottom - rect.top) * scale;
            // Division groups the target pixels: at scale 3, ix 0 to 2 read source column 2 and ix
            // 3 to 5 read column 3.
            const uint32_t expected =
                inside ? source.at(rect.left + ix / scale, rect.top + iy / scale) : kGuard;
            ASSERT_EQ(target[std::size_t(y) * targetWidth + x], expected) << "at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledCopy, testing::Values(1, 2, 3));

}  // namespace
}  // namespace pm
