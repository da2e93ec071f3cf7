// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The surfaces windows draw on: blending a row of coverage, and surfaces
// that keep no pixels (a check's), which must mark the very areas changed
// that surfaces with pixels do.
#include "pm/core/surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pm/headless.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000;

// Lets the tests compare areas edge by edge; Shown prints them in failure messages.
bool operator==(const pm::ScreenRect& a, const pm::ScreenRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Shown(const pm::ScreenRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " to " + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// Made with or without pixels, whatever surfaces are made by default, and
// its first dirty area (the whole surface) already taken.
pm::Surface MadeKeeping(bool pixels, int width, int height) {
    // The setting is shared by all surfaces made later and takes effect when one is constructed,
    // so it is changed just for that moment and then put back.
    const bool before = pm::PixelsKept();
    pm::KeepPixels(pixels);
    pm::Surface surface(width, height);
    pm::KeepPixels(before);
    surface.TakeDirty();
    return surface;
}

// Runs each drawing on a surface with pixels and on one without, and compares the single area that
// each reports as changed. The surfaces are 10 wide and 12 high, so several cases reach over an
// edge on purpose.
TEST(Surface, WithoutPixelsTheSameDrawingMarksTheSameAreasChanged) {
    const uint32_t picture[6] = {1, 2, 3, 4, 5, 6};  // 3 x 2
    const uint8_t coverage[6] = {0, 0, 200, 255, 0, 9};
    struct Case {
        const char* name;
        std::function<void(pm::Surface&)> draw;
    } cases[] = {
        {"a fill inside",
         [](pm::Surface& s) {
             s.Fill(RECTL{2, 3, 7, 5}, kRed);
         }},
        {"a fill partly off",
         [](pm::Surface& s) {
             // Reaches past the left edge and past row 12, so only columns 0 to 2 and rows 8 to 11
             // lie on the surface.
             s.Fill(RECTL{-4, 8, 3, 40}, kRed);
         }},
        {"an empty fill",
         [](pm::Surface& s) {
             // Left equals right, so the rectangle holds no pixel although it has a height.
             s.Fill(RECTL{5, 5, 5, 9}, kRed);
         }},
        {"points on and off",
         [](pm::Surface& s) {
             s.Plot(1, 1, kRed);
             s.Plot(-1, 1, kRed);
             s.Set(9, 9, kRed);
         }},
        {"a clipped picture",
         [&](pm::Surface& s) {
             s.Blit(picture, 3, 3, 2, 8, 9, RECTL{0, 0, 9, 10});
         }},
        {"a row with bare ends", [&](pm::Surface& s) { s.BlendRow(1, 4, kRed, coverage, 5); }},
        {"a row partly off", [&](pm::Surface& s) { s.BlendRow(-3, 0, kRed, coverage, 6); }},
        {"a row off the surface", [&](pm::Surface& s) { s.BlendRow(0, 12, kRed, coverage, 6); }},
        {"a row with nothing covered",
         [&](pm::Surface& s) { s.BlendRow(2, 2, kRed, coverage, 2); }},
    };
    for (const Case& c : cases) {
        // Fresh surfaces for each case, so no area left from an earlier drawing is mixed into the
        // comparison.
        pm::Surface kept = MadeKeeping(true, 10, 12);
        pm::Surface bare = MadeKeeping(false, 10, 12);
        c.draw(kept);
        c.draw(bare);
        const pm::ScreenRect keptArea = kept.TakeDirty(), bareArea = bare.TakeDirty();
        EXPECT_TRUE(keptArea == bareArea)
            << c.name << ": " << Shown(keptArea) << " against " << Shown(bareArea);
        // A surface without pixels must not allocate them while drawing, and reading one gives 0
        // instead of touching the empty buffer.
        EXPECT_TRUE(bare.image().pixels.empty()) << c.name;
        EXPECT_EQ(bare.Pixel(1, 1), 0u) << c.name;
    }
}

TEST(Surface, ARowBlendsEachPixelByItsCoverageAndMarksOnlyTheCoveredOnes) {
    pm::Surface surface = MadeKeeping(true, 8, 2);
    surface.Fill(RECTL{0, 0, 8, 2}, kWhite);
    // Takes away the area marked by the white fill; otherwise the last check would get the whole
    // surface.
    surface.TakeDirty();
    const uint8_t coverage[5] = {0, 128, 255, 0, 0};
    surface.BlendRow(2, 1, kRed, coverage, 5);
    // The row starts at x 2, so coverage 128 falls on x 3: green and blue become 255 * (255 - 128)
    // / 255 = 127, or 0x7F, while red stays full. Coverage 255 at x 4 gives pure red, and the
    // zeros leave white.
    const uint32_t expected[8] = {kWhite, kWhite, kWhite, 0xFF7F7F, kRed, kWhite, kWhite, kWhite};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(surface.Pixel(x, 1) & 0xFFFFFF, expected[x]) << "at " << x;
        EXPECT_EQ(surface.Pixel(x, 0) & 0xFFFFFF, kWhite) << "the row below, at " << x;
    }
    const pm::ScreenRect changed = surface.TakeDirty();
    // Drawing counts rows from the bottom, the changed area from the top: row 1 of 2 is the top
    // row, 0 to 1. Right and bottom are exclusive, so 3 to 5 means columns 3 and 4, without the
    // uncovered ends.
    EXPECT_TRUE(changed == (pm::ScreenRect{3, 0, 5, 1})) << Shown(changed);
}

TEST(Surface, TheHeadlessDisplayKeepsPixelsAgainWhenItIsNextUsed) {
    pm::headless::DrawPixels(false);
    EXPECT_TRUE(pm::Surface(4, 4).image().pixels.empty());
    // Use turns pixels back on, so a test that switched them off does not affect later ones that
    // use the headless display; 4 x 4 gives the 16 pixels.
    pm::headless::Use();
    EXPECT_EQ(pm::Surface(4, 4).image().pixels.size(), 16u);
}

}  // namespace
