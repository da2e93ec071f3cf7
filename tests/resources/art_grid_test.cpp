// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The art generator's reading of grids and manifests: what an artist writes
// is understood, and every slip is caught with the place to mend.
#include <gtest/gtest.h>

#include "tools/art/ArtManifest.h"
#include "tools/art/ArtPalette.h"
#include "tools/art/PixelGrid.h"

namespace {

using art::PixelGrid;

// Feeds short texts to ParseGrid and ParseManifest and checks the parsed values or the wording of
// the refusal. Good input is written out in full and compared cell by cell or field by field.
// Faulty input sits in tables of BadText, which two parameterised suites pass through the shared
// ExpectComplaint, one for each parser. The manifest test also applies the parsed swaps to a grid
// with Recoloured, so reading a swap and carrying it out are checked together.
TEST(ArtGrid, ReadsRowsTopDownSkippingCommentsBlankLinesAndLineEnds) {
    std::string error;
    // The first row ends in blanks and a carriage return, the second in a plain line feed; neither
    // ending may count as pixels, or the widths would differ.
    const auto grid = art::ParseGrid("# a comment\n\nkbw  \r\n.r-\n\n", &error);
    ASSERT_TRUE(grid) << error;
    EXPECT_EQ(grid->width, 3);
    EXPECT_EQ(grid->height, 2);
    // Cells run row by row from the top: k, b, w are 0, 9, 15, then '.', r and '-' are 8, 12 and
    // transparent.
    const std::vector<uint8_t> expected{0, 9, 15, 8, 12, art::kTransparent};
    EXPECT_EQ(grid->cells, expected);
}

TEST(ArtGrid, EveryPaletteLetterStandsForItsOwnEntry) {
    std::string letters;
    // All letters go into one row, so column i must read back as i. A letter used for two entries
    // would parse to the same number twice and fail in one of the columns.
    for (const art::PaletteColour& colour : art::kPalette) letters += colour.letter;
    std::string error;
    const auto grid = art::ParseGrid(letters, &error);
    ASSERT_TRUE(grid) << error;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(grid->at(i, 0), i) << "letter " << letters[i];
}

// A faulty input and what the complaint about it must say.
struct BadText {
    // Becomes part of the test's name through CaseName, so it must be letters and digits only and
    // unique within its suite.
    const char* name;
    const char* text;
    // Only a part of the message has to match, so a row may quote just the words that matter.
    const char* complaint;
};

// The parsers return different types; a template serves both because only success or failure and
// the message are looked at.
template <typename Parse>
void ExpectComplaint(Parse parse, const BadText& bad) {
    std::string error;
    EXPECT_FALSE(parse(bad.text, &error));
    EXPECT_NE(error.find(bad.complaint), std::string::npos) << error;
}

std::string CaseName(const testing::TestParamInfo<BadText>& info) { return info.param.name; }

class ArtGridFaults : public testing::TestWithParam<BadText> {};

TEST_P(ArtGridFaults, NamesTheFault) { ExpectComplaint(art::ParseGrid, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Grids, ArtGridFaults,
                         testing::Values(BadText{"ShortRow", "...\n# note\n..\n",
                                                 "line 3: 2 pixels where the rows above have 3"},
                                         BadText{"LongRow", "..\n...\n", "line 2: 3 pixels"},
                                         BadText{"UnknownLetter", "...\n.x.\n",
                                                 "line 2, column 2: 'x'"},
                                         BadText{"BlankInsideRow", ". .\n", "column 2: ' '"},
                                         BadText{"NoRows", "# nothing drawn\n\n", "no rows"}),
                         CaseName);

TEST(ArtManifest, ReadsBitmapsAndPointersWithTheirSwaps) {
    std::string error;
    const auto entries = art::ParseManifest(
        "# pictures\n"
        "bitmap  IDB_A  a.txt\n"
        "\n"
        "bitmap  IDB_B  a.txt  b=r r=m\n"
        "pointer ID_C   c.txt  16 15 w=k\n",
        &error);
    ASSERT_TRUE(entries) << error;
    // Has to stop the test, since the entries are indexed below.
    ASSERT_EQ(entries->size(), 3u);

    const art::ArtEntry& plain = (*entries)[0];
    EXPECT_EQ(plain.kind, art::ArtEntry::Bitmap);
    EXPECT_EQ(plain.idName, "IDB_A");
    EXPECT_EQ(plain.gridFile, "a.txt");
    EXPECT_EQ(plain.line, 2);

    const art::ArtEntry& pointer = (*entries)[2];
    EXPECT_EQ(pointer.kind, art::ArtEntry::Pointer);
    EXPECT_EQ(pointer.idName, "ID_C");
    EXPECT_EQ(pointer.hotX, 16);
    EXPECT_EQ(pointer.hotY, 15);
    EXPECT_EQ(pointer.line, 5);

    // Swaps apply at once: blue becomes red while red becomes magenta, and
    // what no swap names stays.
    const auto grid = art::ParseGrid("brw-", &error);
    ASSERT_TRUE(grid) << error;
    const std::vector<uint8_t> unchanged = grid->cells;
    EXPECT_EQ(art::Recoloured(*grid, plain.recolouring).cells, unchanged);
    // Blue 9 becomes 12 and red 12 becomes 13. Applying b=r and then r=m one after the other would
    // turn the first cell into 13 as well.
    EXPECT_EQ(art::Recoloured(*grid, (*entries)[1].recolouring).cells,
              (std::vector<uint8_t>{12, 13, 15, art::kTransparent}));
    EXPECT_EQ(art::Recoloured(*grid, pointer.recolouring).cells,
              (std::vector<uint8_t>{9, 12, 0, art::kTransparent}));
}

class ArtManifestFaults : public testing::TestWithParam<BadText> {};

TEST_P(ArtManifestFaults, NamesTheLineAndTheFault) {
    ExpectComplaint(art::ParseManifest, GetParam());
}

// A repeated swap is judged by its left letter, so "b=r b=g" is refused while "b=r r=m" in the
// test above is accepted. The repeated id is reported at its second line, even though the two grid
// files differ.
INSTANTIATE_TEST_SUITE_P(
    Manifests, ArtManifestFaults,
    testing::Values(
        BadText{"UnknownKind", "sprite IDB_A a.txt\n",
                "line 1: 'sprite' is neither bitmap nor pointer"},
        BadText{"BitmapWithoutGrid", "# x\nbitmap IDB_A\n",
                "line 2: a bitmap needs an id and a grid file"},
        BadText{"PointerWithoutHotSpot", "pointer ID_C c.txt 16\n",
                "a pointer needs an id, a grid file"},
        BadText{"HotSpotNotANumber", "pointer ID_C c.txt 16 x\n", "two whole numbers"},
        BadText{"NegativeHotSpot", "pointer ID_C c.txt -1 16\n", "two whole numbers"},
        BadText{"IdNotAName", "bitmap 16 a.txt\n", "'16' is no resource id name"},
        BadText{"IdWithPunctuation", "bitmap IDB-A a.txt\n", "is no resource id name"},
        BadText{"SwapWithoutEquals", "bitmap IDB_A a.txt br\n", "'br' is no colour swap"},
        BadText{"SwapToUnknownLetter", "bitmap IDB_A a.txt b=x\n", "'b=x' is no colour swap"},
        BadText{"SwapToTransparent", "bitmap IDB_A a.txt b=-\n", "'b=-' is no colour swap"},
        BadText{"ColourSwappedTwice", "bitmap IDB_A a.txt b=r b=g\n", "'b' is swapped twice"},
        BadText{"IdListedTwice", "bitmap IDB_A a.txt\nbitmap IDB_A b.txt\n",
                "line 2: bitmap IDB_A is listed twice"}),
    CaseName);

// Ids are checked for repeats within one kind only, so a bitmap and a pointer do not collide.
TEST(ArtManifest, ABitmapAndAPointerMayShareAnId) {
    std::string error;
    const auto entries =
        art::ParseManifest("bitmap ID_MAINWND a.txt\npointer ID_MAINWND c.txt 1 1\n", &error);
    ASSERT_TRUE(entries) << error;
    EXPECT_EQ(entries->size(), 2u);
}

}  // namespace
