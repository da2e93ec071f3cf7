// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Every picture loads by id through the window system at its size and depth,
// in the sixteen colours, on the board's light grey, and shows what it is
// meant to show where a player looks for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "FileFields.h"
#include "PictureReader.h"
#include "pm/resource.h"
#include "resources/Resources.h"

namespace {

// Checks the pictures in two ways: drawn on the headless display and read back as colours, and as
// raw bytes of the resource. ReadBitmap or PictureReader supplies the pixels; CountColours,
// MainColour and Shows then ask which colours occur in a band of rows, so that small changes to a
// drawing pass while a wrong colour, size or orientation fails. The byte tests cover what the
// screen cannot show, the full palette and the hot spots. Rows count from the top in a Picture,
// but drawing positions count from the window's lower left.
constexpr uint32_t kBlack = 0x000000, kDarkRed = 0x800000, kDarkGrey = 0x808080,
                   kLightGrey = 0xCCCCCC;
constexpr uint32_t kBlue = 0x0000FF, kGreen = 0x00FF00, kRed = 0xFF0000, kMagenta = 0xFF00FF;
constexpr uint32_t kYellow = 0xFFFF00, kWhite = 0xFFFFFF;

// In palette order: the position is the 4-bit pixel value, so 9 is blue and 15 white. The palette
// test compares entry by entry and depends on this order.
constexpr uint32_t kPalette[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                   0x808000, 0x808080, 0xCCCCCC, 0x0000FF, 0x00FF00, 0x00FFFF,
                                   0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// Rows of a picture, top-down, first included and last excluded.
struct Band {
    int top, bottom;
};

// The band must lie within the picture, since Picture::at does not check its arguments; tests that
// use fixed bands assert the height first. Only colours that occur get an entry, so the map's size
// is the number of different colours.
std::map<uint32_t, int> CountColours(const Picture& picture, Band band) {
    std::map<uint32_t, int> counts;
    for (int y = band.top; y < band.bottom; ++y) {
        for (int x = 0; x < picture.width; ++x) ++counts[picture.at(x, y)];
    }
    return counts;
}

// The colour covering most of a band, leaving out the background and the
// black of outlines.
uint32_t MainColour(const Picture& picture, Band band) {
    std::map<uint32_t, int> counts = CountColours(picture, band);
    counts.erase(kLightGrey);
    counts.erase(kBlack);
    // Light grey as the answer means that the band holds nothing but background and outline.
    if (counts.empty()) return kLightGrey;
    // On a tie the first of the largest wins, which in a map is the lower RGB value.
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

bool Shows(const Picture& picture, Band band, uint32_t colour) {
    return CountColours(picture, band).count(colour) > 0;
}

struct ExpectedPicture {
    const char* name;
    ULONG id;
    int width, height;
};

class EveryBitmap : public testing::TestWithParam<ExpectedPicture> {};

TEST_P(EveryBitmap, LoadsAtItsSizeInFourBitsOnTheBoardsGrey) {
    const ExpectedPicture& expected = GetParam();
    const Picture picture = ReadBitmap(expected.id);
    ASSERT_EQ(picture.width, expected.width)
        << "bitmap " << expected.id << " does not load at its size";
    ASSERT_EQ(picture.height, expected.height);
    EXPECT_EQ(picture.bitCount, 4);

    // The corners must show the board's grey, so that a picture blends into the board around it.
    const int right = picture.width - 1, bottom = picture.height - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}}) {
        EXPECT_EQ(picture.at(x, y), kLightGrey) << "corner " << x << "," << y;
    }
    const std::set<uint32_t> palette(std::begin(kPalette), std::end(kPalette));
    // ASSERT rather than EXPECT, so that one stray colour ends the test instead of reporting every
    // pixel.
    for (const uint32_t rgb : picture.rgb) ASSERT_TRUE(palette.count(rgb)) << std::hex << rgb;
    // The corners already account for the grey; at least two more colours must occur.
    EXPECT_GT(CountColours(picture, {0, picture.height}).size(), 2u) << "a picture, not a blank";
}

// Reads the file itself because the screen shows only the entries that a picture happens to use.
TEST_P(EveryBitmap, CarriesTheSixteenColourPalette) {
    const PmBinaryResource* file = nullptr;
    for (const PmBinaryResource& bitmap : SkreelResources().bitmaps) {
        if (bitmap.id == GetParam().id) file = &bitmap;
    }
    ASSERT_NE(file, nullptr);
    const std::span<const uint8_t> bytes(file->data, file->size);
    // 14 + 78 + 64 bytes: array header, file and information header, and palette, so all the reads
    // below stay inside the file.
    ASSERT_GE(bytes.size(), 156u);
    for (std::size_t i = 0; i < 16; ++i) {
        // Entry 9, for example, is at 92 + 36 = 128. The field's own value is left at 0, as the
        // comparison is made here.
        EXPECT_EQ(ReadField(bytes, {92 + 4 * i, 4, 0, "palette entry"}), kPalette[i])
            << "entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, EveryBitmap,
                         testing::Values(ExpectedPicture{"BlueBlock", 16, 19, 20},
                                         ExpectedPicture{"YellowBlock", 17, 19, 20},
                                         ExpectedPicture{"GreenBlock", 18, 19, 20},
                                         ExpectedPicture{"RedBlock", 19, 19, 20},
                                         ExpectedPicture{"GreyBlock", 20, 19, 20},
                                         ExpectedPicture{"Skreel", 21, 19, 20},
                                         ExpectedPicture{"Skeleton", 22, 19, 20},
                                         ExpectedPicture{"Hero", 23, 19, 20},
                                         ExpectedPicture{"Logo", 25, 90, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ExpectedBlock {
    const char* name;
    ULONG id;
    uint32_t body;
    // Must differ from the body colour, or the last check of the block test could not hold; the
    // red block therefore has magenta wheels.
    uint32_t wheels;
};

class EveryBlock : public testing::TestWithParam<ExpectedBlock> {};

// Upright, with its jagged black top above, its body in its own colour and
// its wheels below: a picture stored upside down fails here.
TEST_P(EveryBlock, JaggedTopBodyAndWheelsInTheirColours) {
    const ExpectedBlock& expected = GetParam();
    const Picture block = ReadBitmap(expected.id);
    ASSERT_EQ(block.height, 20);
    // Row 14, between body and wheels, belongs to neither band.
    const Band top{0, 4}, body{4, 14}, wheels{15, 20};
    EXPECT_EQ(MainColour(block, top), kLightGrey) << "only black and the background along the top";
    EXPECT_TRUE(Shows(block, top, kBlack));
    int gapsInTopRow = 0;
    // Looks at row 1 without its two end columns: of the 17 pixels left in a 19-wide block, at
    // least 5 must be background.
    for (int x = 1; x < block.width - 1; ++x) gapsInTopRow += block.at(x, 1) == kLightGrey;
    EXPECT_GT(gapsInTopRow, 4) << "the top edge is jagged, not straight";

    // For the grey block this is dark grey, a different entry from the light grey that MainColour
    // leaves out.
    EXPECT_EQ(MainColour(block, body), expected.body) << std::hex;
    EXPECT_TRUE(Shows(block, body, kWhite)) << "the panel on its side";
    EXPECT_TRUE(Shows(block, wheels, expected.wheels)) << std::hex << expected.wheels;
    EXPECT_FALSE(Shows(block, wheels, expected.body)) << "the wheels are not the body's colour";
}

INSTANTIATE_TEST_SUITE_P(Blocks, EveryBlock,
                         testing::Values(ExpectedBlock{"Blue", 16, kBlue, kRed},
                                         ExpectedBlock{"Yellow", 17, kYellow, kRed},
                                         ExpectedBlock{"Green", 18, kGreen, kRed},
                                         ExpectedBlock{"Red", 19, kRed, kMagenta},
                                         ExpectedBlock{"Grey", 20, kDarkGrey, kMagenta}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Figures, SkreelIsGreenWithRaisedArmsAndBlueLegs) {
    const Picture skreel = ReadBitmap(21);
    ASSERT_EQ(skreel.height, 20);
    EXPECT_EQ(MainColour(skreel, {0, 13}), kGreen);
    EXPECT_EQ(MainColour(skreel, {13, 20}), kBlue);
    // Hands up: green reaches the top rows at both sides, beside the head.
    EXPECT_NE(skreel.at(2, 2), kLightGrey);
    // Column 16 mirrors column 2 in a picture 19 wide: 18 - 2 = 16.
    EXPECT_NE(skreel.at(16, 2), kLightGrey);
}

TEST(Figures, HeroHasAYellowHeadDarkRedCoatAndBlueTrousers) {
    const Picture hero = ReadBitmap(23);
    ASSERT_EQ(hero.height, 20);
    // The bands skip rows 7, 14 and 19, so the parts may meet or end there in any colour.
    EXPECT_EQ(MainColour(hero, {0, 7}), kYellow);
    EXPECT_EQ(MainColour(hero, {8, 14}), kDarkRed);
    EXPECT_EQ(MainColour(hero, {15, 19}), kBlue);
}

TEST(Figures, SkeletonIsWhiteBones) {
    const Picture skeleton = ReadBitmap(22);
    ASSERT_EQ(skeleton.height, 20);
    EXPECT_EQ(MainColour(skeleton, {0, 20}), kWhite);
    const std::map<uint32_t, int> colours = CountColours(skeleton, {0, 20});
    // A colour that does not occur has no entry in the map, so a count of 0 means not a single
    // pixel of it.
    for (const uint32_t living : {kGreen, kBlue, kYellow, kDarkRed})
        EXPECT_EQ(colours.count(living), 0u) << std::hex << living;
}

TEST(Icon, BlueBlockLetteredInWhiteWithTheDesktopAroundIt) {
    // The window leaves a margin of 4 pixels on every side of the 32 x 32 icon placed at (4, 4).
    PictureReader reader(40, 40);
    ASSERT_TRUE(reader.ok()) << reader.failure();
    // Has to come before the icon is drawn: transparent pixels keep what is already there, and
    // pink reads back as 0xFF00FF, the magenta expected in the corners.
    reader.Fill(CLR_PINK);
    ASSERT_TRUE(reader.DrawIcon(256, 4, 4));
    const Picture icon = reader.Read(4, 4, 32, 32);
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) {
        EXPECT_EQ(icon.at(x, y), kMagenta) << "the desktop shows through corner " << x << "," << y;
    }
    // MainColour does not leave out the pink desktop, so blue must also outnumber any of it that
    // shows in these rows.
    EXPECT_EQ(MainColour(icon, {6, 23}), kBlue);
    EXPECT_TRUE(Shows(icon, {8, 18}, kWhite)) << "the name across the block";
    EXPECT_FALSE(Shows(icon, {0, 6}, kWhite)) << "no lettering on the jagged top";
    EXPECT_TRUE(Shows(icon, {24, 32}, kRed)) << "its wheels";
}

TEST(Icon, HotSpotInTheMiddleOnBothHalves) {
    const PmBinaryResource* file = nullptr;
    for (const PmBinaryResource& pointer : SkreelResources().pointers) {
        if (pointer.id == 256) file = &pointer;
    }
    ASSERT_NE(file, nullptr);
    const std::span<const uint8_t> bytes(file->data, file->size);
    // The same layout as in any pointer file with a two-entry mask palette: the mask header
    // follows the 14-byte array header, and the colour header comes 78 + 8 bytes later, at 100.
    const std::size_t masks = 14, colours = 14 + 78 + 8;
    // The colour header ends at byte 178, so a file longer than that holds all four fields read
    // below.
    ASSERT_GT(bytes.size(), colours + 78);
    // Each half stores a hot spot of its own, and the two must agree; 16 is the middle of a
    // picture 32 pixels wide.
    EXPECT_EQ(ReadField(bytes, {masks + 6, 2, 0, "mask hot spot x"}), 16u);
    EXPECT_EQ(ReadField(bytes, {masks + 8, 2, 0, "mask hot spot y"}), 16u);
    EXPECT_EQ(ReadField(bytes, {colours + 6, 2, 0, "colour hot spot x"}), 16u);
    EXPECT_EQ(ReadField(bytes, {colours + 8, 2, 0, "colour hot spot y"}), 16u);
}

}  // namespace
