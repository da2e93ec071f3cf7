// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/web/glyph_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pm/drawing/font.h"

namespace pm {
namespace {

constexpr uint32_t kLastCodepoint = 0x1FFFF;

// Every glyph of a face the desktop renders, as the glyph file keeps it.
glyph_file::Face FaceOf(const FontRequest& request) {
    std::unique_ptr<Font> font = OpenFont(request);
    EXPECT_NE(font, nullptr) << request.family;
    glyph_file::Face face{request.fallbackFile, request.size26_6, request.dpi, 0, 0, {}};
    if (!font) return face;
    face.ascent = font->ascent();
    face.descent = font->descent();
    for (uint32_t cp = 0; cp <= kLastCodepoint; ++cp)
        if (const Glyph& g = font->GlyphFor(cp); g.present) face.glyphs.emplace(cp, g);
    return face;
}

void ExpectSameGlyph(const Glyph& want, const Glyph& got, uint32_t cp) {
    EXPECT_TRUE(got.present) << cp;
    EXPECT_EQ(got.left, want.left) << cp;
    EXPECT_EQ(got.top, want.top) << cp;
    EXPECT_EQ(got.width, want.width) << cp;
    EXPECT_EQ(got.rows, want.rows) << cp;
    EXPECT_EQ(got.advance, want.advance) << cp;
    EXPECT_EQ(got.coverage, want.coverage) << cp;
}

// The first download and the pieces fetched later are the whole, each glyph
// in just one of them, each piece a glyph file of the same faces.
void ExpectPiecesMakeTheWhole(const std::vector<glyph_file::Face>& faces) {
    std::vector<glyph_file::Face> merged;
    ASSERT_TRUE(glyph_file::Read(
        glyph_file::Write(glyph_file::Only(faces, glyph_file::InFirstDownload)), &merged));
    for (const glyph_file::Face& face : merged)
        for (const auto& [cp, glyph] : face.glyphs)
            ASSERT_TRUE(glyph_file::InFirstDownload(glyph_file::PieceOf(cp))) << cp;
    // What names need most: Latin, Greek, Cyrillic, code page 850's boxes.
    for (char32_t cp : {U'A', U'Ö', U'ł', U'Ω', U'Ж', U'€', U'─'})
        EXPECT_TRUE(merged[0].glyphs.contains(cp)) << uint32_t(cp);
    for (char32_t cp : {U'日', U'ع'})
        EXPECT_FALSE(glyph_file::InFirstDownload(glyph_file::PieceOf(cp))) << uint32_t(cp);
    std::set<uint32_t> pieces;
    for (const glyph_file::Face& face : faces)
        for (const auto& [cp, glyph] : face.glyphs)
            if (!glyph_file::InFirstDownload(glyph_file::PieceOf(cp)))
                pieces.insert(glyph_file::PieceOf(cp));
    EXPECT_TRUE(pieces.contains(glyph_file::PieceOf(U'日')));
    for (uint32_t piece : pieces) {
        std::vector<glyph_file::Face> read;
        ASSERT_TRUE(glyph_file::Read(
            glyph_file::Write(glyph_file::Only(faces, [piece](uint32_t p) { return p == piece; })),
            &read));
        ASSERT_TRUE(glyph_file::Merge(read, &merged)) << piece;
    }
    ASSERT_EQ(merged.size(), faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i) {
        ASSERT_EQ(merged[i].glyphs.size(), faces[i].glyphs.size());
        for (const auto& [cp, glyph] : faces[i].glyphs)
            ExpectSameGlyph(glyph, merged[i].glyphs.at(cp), cp);
    }
    // A piece of a face the page does not have is refused.
    std::vector<glyph_file::Face> other = glyph_file::Only(faces, [](uint32_t) { return false; });
    other[0].size26_6 += 64;
    EXPECT_FALSE(glyph_file::Merge(other, &merged));
}

// The page draws with what the file gives back: the desktop's glyphs of
// both faces, pixel for pixel, every character the faces have, whether it
// comes in the first download or in a piece. In one case: rendering every
// character takes a good while.
TEST(GlyphFile, GivesBackTheDesktopsGlyphsOfBothFaces) {
    const std::vector<glyph_file::Face> faces{FaceOf(kDefaultFontRequest),
                                              FaceOf(DialogFontRequest(nullptr))};
    std::vector<glyph_file::Face> read;
    ASSERT_TRUE(glyph_file::Read(glyph_file::Write(faces), &read));
    ASSERT_EQ(read.size(), faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i) {
        EXPECT_EQ(read[i].file, faces[i].file);
        EXPECT_EQ(read[i].size26_6, faces[i].size26_6);
        EXPECT_EQ(read[i].dpi, faces[i].dpi);
        EXPECT_EQ(read[i].ascent, faces[i].ascent);
        EXPECT_EQ(read[i].descent, faces[i].descent);
        // DejaVu has thousands of characters; a face cut short would not.
        EXPECT_GT(faces[i].glyphs.size(), 2000u);
        ASSERT_EQ(read[i].glyphs.size(), faces[i].glyphs.size());
        for (const auto& [cp, glyph] : faces[i].glyphs)
            ExpectSameGlyph(glyph, read[i].glyphs.at(cp), cp);
    }
    ExpectPiecesMakeTheWhole(faces);
}

TEST(GlyphFile, PiecesAreNamedByTheirFirstCharacter) {
    const std::vector<std::pair<char32_t, std::string>> names{{U'日', "u6500.bin"},
                                                              {U'ع', "u0600.bin"},
                                                              {U'\U0001D400', "u1d400.bin"},
                                                              {U'A', "u0000.bin"}};
    for (const auto& [cp, name] : names)
        EXPECT_EQ(glyph_file::PieceFileName(glyph_file::PieceOf(cp)), name) << uint32_t(cp);
}

TEST(GlyphFile, RefusesWhatIsNotAWholeGlyphFile) {
    glyph_file::Face face{"DejaVuSans.ttf", 8 * 64, 96, 10, 3, {}};
    Glyph g;
    g.present = true;
    g.left = -1;
    g.top = 7;
    g.width = 2;
    g.rows = 3;
    g.advance = 5.25;
    g.coverage = {0, 64, 128, 192, 255, 1};
    face.glyphs.emplace(U'Ö', g);
    const std::vector<uint8_t> whole = glyph_file::Write({face});
    std::vector<glyph_file::Face> read;
    ASSERT_TRUE(glyph_file::Read(whole, &read));
    ExpectSameGlyph(g, read.at(0).glyphs.at(U'Ö'), U'Ö');

    for (std::size_t length = 0; length < whole.size(); ++length) {
        std::vector<glyph_file::Face> cut;
        EXPECT_FALSE(glyph_file::Read({whole.begin(), whole.begin() + long(length)}, &cut))
            << length;
    }
    std::vector<uint8_t> longer = whole;
    longer.push_back(0);
    std::vector<uint8_t> otherMagic = whole;
    otherMagic[0] = 'X';
    for (const std::vector<uint8_t>& bytes : {longer, otherMagic}) {
        std::vector<glyph_file::Face> wrong;
        EXPECT_FALSE(glyph_file::Read(bytes, &wrong));
    }
}

}  // namespace
}  // namespace pm
