// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The bytes the art generator writes, checked field by field against the
// bitmap-array layout the window system reads, on pictures small enough to
// work out by hand.
#include <gtest/gtest.h>

#include "FileFields.h"
#include "tools/art/BitmapArrayFile.h"
#include "tools/art/PixelGrid.h"

namespace {

// Runs small text grids through the art encoders and compares the resulting bytes with offsets and
// values worked out by hand. Each test parses its drawing with Grid, passes it to EncodeBitmap or
// EncodePointer, and hands the file to ExpectFields as a table of offset, size, value and
// description. The tables follow the file from its first header to its last pixel row, so a wrong
// header length shows up in the fields behind it as well. The last test covers input the encoders
// must turn down and the message they give for it.
art::PixelGrid Grid(const char* text) {
    std::string error;
    // A drawing that does not parse is reported here with the parser's message, and the empty grid
    // from value_or keeps the helper from dereferencing an empty optional.
    std::optional<art::PixelGrid> grid = art::ParseGrid(text, &error);
    EXPECT_TRUE(grid) << error;
    return grid.value_or(art::PixelGrid{});
}

// Multi-byte values are given low byte first: the letters 'BA' are the bytes 0x42 0x41 and so read
// as 0x4142.
void ExpectFields(const std::vector<uint8_t>& file, const std::vector<Field>& fields) {
    for (const Field& field : fields) {
        // The bounds check comes before the read, so a truncated file fails by name instead of
        // being read past its end. ASSERT leaves only this helper; the calling test goes on.
        ASSERT_LE(field.offset + field.size, file.size()) << field.what;
        EXPECT_EQ(ReadField(file, field), field.value)
            << field.what << " at offset " << field.offset;
    }
}

TEST(ArtEncoding, BitmapHeadersPaletteAndBottomUpNibbles) {
    std::string error;
    // In palette numbers the drawing is 0, 9, 15 above 8, 12, 14, which gives the nibbles checked
    // at the end of the table.
    const auto file = art::EncodeBitmap(Grid("kbw\n.ry\n"), &error);
    ASSERT_TRUE(file) << error;
    // 3 pixels of 4 bits fill 2 bytes, padded to a 4-byte row.
    ASSERT_EQ(file->size(), 14u + 78 + 64 + 2 * 4);
    // The 78 bytes of file header are 14 of its own plus the 64 of the information header. The
    // palette therefore starts at 14 + 78 = 92, and its 16 entries of 4 bytes end at 156, where
    // the pixels begin.
    ExpectFields(*file, {
                            {0, 2, 0x4142, "array type 'BA'"},
                            {2, 4, 14, "array header size"},
                            {6, 4, 0, "no next array element"},
                            {14, 2, 0x4D42, "bitmap type 'BM'"},
                            {16, 4, 78, "file header size"},
                            {20, 2, 0, "hot spot x"},
                            {22, 2, 0, "hot spot y"},
                            {24, 4, 156, "offset of the pixels"},
                            {28, 4, 64, "information header size"},
                            {32, 4, 3, "width"},
                            {36, 4, 2, "height"},
                            {40, 2, 1, "planes"},
                            {42, 2, 4, "bits per pixel"},
                            {44, 4, 0, "compression"},
                            {48, 4, 8, "bytes of pixels"},
                            {92 + 4 * 0, 4, 0x000000, "palette: black"},
                            {92 + 4 * 1, 4, 0x000080, "palette: dark blue, blue byte first"},
                            {92 + 4 * 4, 4, 0x800000, "palette: dark red"},
                            {92 + 4 * 8, 4, 0xCCCCCC, "palette: light grey"},
                            {92 + 4 * 14, 4, 0xFFFF00, "palette: yellow"},
                            {92 + 4 * 15, 4, 0xFFFFFF, "palette: white"},
                            // The bottom row comes first: light grey, red, yellow.
                            {156, 1, 0x8C, "bottom row, pixels 0 and 1"},
                            {157, 1, 0xE0, "bottom row, pixel 2 and padding"},
                            {158, 2, 0, "bottom row padding"},
                            {160, 1, 0x09, "top row: black, blue"},
                            {161, 1, 0xF0, "top row: white"},
                        });
}

TEST(ArtEncoding, PointerMasksThenColoursWithTransparency) {
    std::string error;
    // Top row: transparent, blue; bottom row: white, transparent.
    const auto file = art::EncodePointer(Grid("-b\nw-\n"), 1, 0, &error);
    ASSERT_TRUE(file) << error;
    // A pointer file holds two halves, each with its own 78-byte header and palette. The mask
    // palette has two entries, 8 bytes, so the colour header is at 100 and the masks start at 100
    // + 78 + 64 = 242.
    const std::size_t maskHeader = 14, colourHeader = 14 + 78 + 8, masks = colourHeader + 78 + 64;
    // The 2 x 2 picture needs two AND rows and two XOR rows, so the colours start at 242 + 16 =
    // 258 and the file ends at 266.
    const std::size_t colours = masks + 4 * 4;  // four 1-bit rows of 4 bytes
    ASSERT_EQ(file->size(), colours + 2 * 4);
    // The leftmost pixel is the highest bit of a mask byte: "w-" is transparent on the right only,
    // binary 01, so 0x40, and "-b" gives 0x80. Transparent cells are stored as colour 0, which
    // makes the colour rows 0xF0 and 0x09.
    ExpectFields(*file, {
                            {0, 2, 0x4142, "array type 'BA'"},
                            {maskHeader, 2, 0x4943, "mask half type 'CI'"},
                            {maskHeader + 6, 2, 1, "mask hot spot x"},
                            {maskHeader + 8, 2, 0, "mask hot spot y"},
                            {maskHeader + 10, 4, masks, "offset of the masks"},
                            {maskHeader + 18, 4, 2, "mask width"},
                            {maskHeader + 22, 4, 4, "mask height: AND above XOR"},
                            {maskHeader + 28, 2, 1, "mask bits per pixel"},
                            {maskHeader + 34, 4, 16, "bytes of masks"},
                            {maskHeader + 78, 4, 0x000000, "mask palette: black"},
                            {maskHeader + 82, 4, 0xFFFFFF, "mask palette: white"},
                            {colourHeader, 2, 0x4943, "colour half type 'CI'"},
                            {colourHeader + 6, 2, 1, "colour hot spot x"},
                            {colourHeader + 10, 4, colours, "offset of the colours"},
                            {colourHeader + 18, 4, 2, "colour width"},
                            {colourHeader + 22, 4, 2, "colour height"},
                            {colourHeader + 28, 2, 4, "colour bits per pixel"},
                            {colourHeader + 78 + 4 * 9, 4, 0x0000FF, "colour palette: blue"},
                            // The XOR mask, stored first, is clear everywhere.
                            {masks, 4, 0, "XOR, bottom row"},
                            {masks + 4, 4, 0, "XOR, top row"},
                            // AND is set where the desktop shows through.
                            {masks + 8, 1, 0x40, "AND, bottom row: white shown, right transparent"},
                            {masks + 12, 1, 0x80, "AND, top row: left transparent, blue shown"},
                            {colours, 1, 0xF0, "colours, bottom row: white, none"},
                            {colours + 4, 1, 0x09, "colours, top row: none, blue"},
                        });
}

TEST(ArtEncoding, RefusesWhatCannotBeEncoded) {
    std::string error;
    EXPECT_FALSE(art::EncodeBitmap(Grid("..\n.-\n"), &error));
    EXPECT_NE(error.find("transparent"), std::string::npos) << error;

    const art::PixelGrid icon = Grid("-b\nw-\n");
    for (const auto& [x, y] : {std::pair{2, 0}, {0, 2}, {-1, 0}, {0, -1}}) {
        // Emptied each time round, so that the message from the previous hot spot cannot satisfy
        // the search below.
        error.clear();
        EXPECT_FALSE(art::EncodePointer(icon, x, y, &error)) << x << "," << y;
        EXPECT_NE(error.find("hot spot"), std::string::npos) << error;
    }
    // Hot spots count from 0, so on a 2 x 2 picture 1 is the last valid value and 2, refused
    // above, is the first one outside.
    EXPECT_TRUE(art::EncodePointer(icon, 1, 1, &error)) << "the far corner is on the picture";
}

}  // namespace
