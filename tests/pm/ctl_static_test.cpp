// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Static controls: where the text lands for each alignment, its colour, the
// mnemonic marker, and a bitmap named by its resource id.
#include <algorithm>
#include <ostream>
#include <vector>

#include "pm/controls/look.h"
#include "pm/resource.h"
#include "pm_fixture.h"

namespace pmtest {
namespace {

// Measures static controls by the pixels they leave on a headless screenshot. Each test makes a
// control on a host window, scans its rectangle for pixels that differ from the face colour, and
// checks the bounding box and count of that ink. Picture tests first build a small bitmap or icon
// file in memory and attach it as a resource module, which must happen before the control is made.
// Coordinates run upwards from the bottom left, so a gap above the ink is measured from kHeight -
// 1.
constexpr LONG kWidth = 200, kHeight = 40;

// A bounding box that starts inside out, so the first pixel found sets all four edges. With no ink
// it stays at left 200 and right -1, which gives equal margins of 200; check count before trusting
// the edges.
struct Ink {
    LONG left = kWidth, right = -1, bottom = kHeight, top = -1;  // right and top included
    int count = 0;
};

class StaticTest : public Session {
protected:
    void SetUp() override {
        Session::SetUp();
        // The control sits at (10, 10) in this window, which leaves 10 pixels free on every side.
        host_ = TopLevel(0, 0, kWidth + 20, kHeight + 20);
        ASSERT_NE(host_, 0u);
    }

    void TearDown() override {
        // Destroying the host takes its child controls along, so it comes before the session
        // itself ends.
        WinDestroyWindow(host_);
        Session::TearDown();
    }

    // Every control gets the same place at the top of the order, so a later one covers those made
    // earlier in the test. Drain() runs before the return because callers take a screenshot
    // straight away.
    HWND Make(PCSZ text, ULONG style, PRESPARAMS pres = {PP_NONE, PP_NONE, nullptr}) {
        const HWND control = WinCreateWindow(host_, WC_STATIC, text, WS_VISIBLE | style, 10, 10,
                                             kWidth, kHeight, host_, HWND_TOP, 1, nullptr, &pres);
        EXPECT_NE(control, 0u);
        Drain();
        return control;
    }

    // Everything in the control that is not its face, in its coordinates.
    Ink InkOf(HWND control) const {
        const pm::Image screen = pm::headless::Screenshot();
        Ink ink;
        for (LONG y = 0; y < kHeight; ++y)
            for (LONG x = 0; x < kWidth; ++x) {
                POINTL at{x, y};
                // The screenshot is read in the host's coordinates: the control's (0, 0) becomes
                // (10, 10).
                WinMapWindowPoints(control, host_, &at, 1);
                if (RgbAt(screen, at.x, at.y) == pm::ctl::kFace) continue;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::min(ink.bottom, y);
                ink.top = std::max(ink.top, y);
                ++ink.count;
            }
        return ink;
    }

    HWND host_ = 0;
};

struct AlignCase {
    const char* what;
    ULONG style;
    enum Side { Left, Right, Centre } side;
};
// GoogleTest prints the parameter through this operator, so a failure names the case.
std::ostream& operator<<(std::ostream& out, const AlignCase& c) { return out << c.what; }

class StaticAlignTest : public StaticTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(StaticAlignTest, PutsTheTextWhereItsStyleSays) {
    const Ink ink = InkOf(Make("Level  Name", SS_TEXT | GetParam().style));
    // Without this an empty control would pass the centred case, its margins being 200 and 200.
    ASSERT_GT(ink.count, 0);
    const LONG leftMargin = ink.left;
    // The right edge is included, hence the 1: ink that ends in column 199 leaves a margin of 0.
    const LONG rightMargin = kWidth - 1 - ink.right;
    switch (GetParam().side) {
    case AlignCase::Left: EXPECT_LE(leftMargin, 2); break;
    case AlignCase::Right: EXPECT_LE(rightMargin, 2); break;
    case AlignCase::Centre: EXPECT_NEAR(leftMargin, rightMargin, 3); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, StaticAlignTest,
                         ::testing::Values(AlignCase{"left", DT_LEFT, AlignCase::Left},
                                           AlignCase{"right", DT_RIGHT, AlignCase::Right},
                                           AlignCase{"centred", DT_CENTER, AlignCase::Centre}));

TEST_F(StaticTest, CentresVerticallyOnlyWhenAsked) {
    const Ink top = InkOf(Make("Name", SS_TEXT | DT_LEFT));
    const Ink centred = InkOf(Make("Name", SS_TEXT | DT_LEFT | DT_VCENTER));
    EXPECT_LE(kHeight - 1 - top.top, 4) << "top aligned";
    // The gap below the ink is compared with the gap above it; the tolerance leaves room for
    // rounding and for the shape of the letters.
    EXPECT_NEAR(centred.bottom, kHeight - 1 - centred.top, 3);
}

TEST_F(StaticTest, DrawsInItsPresentationColour) {
    const HWND control =
        Make("High Scores", SS_TEXT | DT_CENTER, PRESPARAMS{0xFF0000, PP_NONE, nullptr});
    const pm::Image screen = pm::headless::Screenshot();
    int pure = 0;
    // The mask drops the high byte, and only exact red counts. Blended edge pixels would not
    // match, so the test asks for a minimum and not an exact number.
    for (uint32_t pixel : screen.pixels) pure += (pixel & 0xFFFFFF) == 0xFF0000;
    EXPECT_GT(pure, 10);
    EXPECT_GT(InkOf(control).count, 0);
}

TEST_F(StaticTest, ATildeMarksTheMnemonicOnlyWithDtMnemonic) {
    // All three controls are left aligned, so the right edge moves only with the width of what is
    // drawn.
    const Ink plain = InkOf(Make("Level", SS_TEXT | DT_LEFT));
    const Ink marked = InkOf(Make("~Level", SS_TEXT | DT_LEFT | DT_MNEMONIC));
    const Ink literal = InkOf(Make("~Level", SS_TEXT | DT_LEFT));
    EXPECT_NEAR(marked.left, plain.left, 1) << "the underline spans the letter's advance";
    EXPECT_EQ(marked.right, plain.right) << "the tilde is not drawn";
    EXPECT_LT(marked.bottom, plain.bottom) << "the underline lies below the letters";
    EXPECT_GT(literal.right, plain.right) << "without DT_MNEMONIC the tilde is text";
}

// Bitmap-array files, little-endian, as the resource loader reads them.
class ArrayFile {
public:
    // Writes the 14 bytes that precede the first picture header. Offsets count from the start of
    // the file, so the sums below begin with 14.
    ArrayFile() {
        U16(0x4142);
        U32(14);
        U32(0);
        U16(0);
        U16(0);
    }
    // A picture's header and palette (palette index 12 red, the rest black).
    void Header(unsigned type, unsigned cx, unsigned cy, unsigned bits, std::size_t offBits) {
        // Rows are padded to whole 4-byte units: 4 pixels of 4 bits are 16 bits and take 4 bytes,
        // 32 such pixels take 16.
        const std::size_t rowBytes = (cx * bits + 31) / 32 * 4;
        U16(type);
        U32(78);
        U16(16);
        U16(16);
        U32(offBits);
        U32(64);
        U32(cx);
        U32(cy);
        U16(1);
        U16(bits);
        U32(0);
        U32(rowBytes * cy);
        for (int i = 0; i < 4; ++i) U32(0);
        for (int i = 0; i < 4; ++i) U16(0);
        for (int i = 0; i < 4; ++i) U32(0);
        // Entries are blue, green, red and a spare byte. A 1-bit picture has only two entries, so
        // both are black.
        for (unsigned i = 0; i < (1u << bits); ++i) {
            bytes.push_back(0);
            bytes.push_back(0);
            bytes.push_back(i == 12 ? 255 : 0);
            bytes.push_back(0);
        }
    }
    void Fill(std::size_t count, unsigned char value) { bytes.insert(bytes.end(), count, value); }

    std::vector<unsigned char> bytes;

private:
    void U16(unsigned v) {
        bytes.push_back(v & 0xFF);
        bytes.push_back((v >> 8) & 0xFF);
    }
    void U32(std::size_t v) {
        U16(unsigned(v & 0xFFFF));
        U16(unsigned(v >> 16));
    }
};

constexpr std::size_t kHeader = 78;  // a file header with its information header

// One 4 x 2 bitmap, every pixel red.
std::vector<unsigned char> RedBitmapFile() {
    ArrayFile file;
    // The pixels follow the 16 palette entries: 14 + 78 + 64 = 156.
    file.Header(0x4D42, 4, 2, 4, 14 + kHeader + 16 * 4);
    file.Fill(2 * 4, 0);
    // Each 4-byte row holds four pixels in its first two bytes, two to a byte, so 0xCC is index 12
    // twice. The other two bytes are padding and stay 0.
    for (std::size_t at = file.bytes.size() - 8; at < file.bytes.size(); at += 4)
        file.bytes[at] = file.bytes[at + 1] = 0xCC;
    return file.bytes;
}

// A 32 x 32 icon: red and opaque in its lower half, transparent above.
std::vector<unsigned char> HalfRedIconFile() {
    ArrayFile file;
    // Both headers with their palettes come before any pixels: 14 + 78 + 8 + 78 + 64 = 242 for the
    // masks, and 242 + 256 = 498 for the colour picture.
    const std::size_t masksAt = 14 + kHeader + 2 * 4 + kHeader + 16 * 4;
    const std::size_t maskBytes = 4 * 64;
    // The height is 64 because two masks of 32 rows are stacked in one 1-bit picture, 4 bytes to a
    // row.
    file.Header(0x4943, 32, 64, 1, masksAt);
    file.Header(0x4943, 32, 32, 4, masksAt + maskBytes);
    file.Fill(4 * 32, 0x00);   // XOR mask: 0 everywhere
    file.Fill(4 * 16, 0x00);   // AND mask, lower 16 rows: opaque
    file.Fill(4 * 16, 0xFF);   //           upper 16 rows: transparent
    file.Fill(16 * 32, 0xCC);  // the picture: red
    return file.bytes;
}

TEST_F(StaticTest, ShowsTheBitmapItsTextNamesCentred) {
    static const std::vector<unsigned char> file = RedBitmapFile();
    // The entry holds only the address and size of the bytes, so the vector has to outlive it.
    const PmBinaryResource bitmaps[] = {{25, file.data(), file.size()}};
    const PmResourceModule module{bitmaps, {}, {}, {}, {}};
    PmAttachResources(&module);
    const Ink ink = InkOf(Make("#25", SS_BITMAP));
    EXPECT_EQ(ink.count, 8);
    // Left is (200 - 4) / 2 = 98 and bottom (40 - 2) / 2 = 19.
    EXPECT_EQ(ink.left, (kWidth - 4) / 2);
    EXPECT_EQ(ink.bottom, (kHeight - 2) / 2);
    EXPECT_EQ(ink.right - ink.left + 1, 4);
    EXPECT_EQ(ink.top - ink.bottom + 1, 2);
    const PmResourceModule none{};
    PmAttachResources(&none);
    EXPECT_EQ(InkOf(Make("#26", SS_BITMAP)).count, 0) << "a missing resource shows nothing";
}

TEST_F(StaticTest, ShowsTheIconItsTextNamesCentredThroughItsMask) {
    static const std::vector<unsigned char> file = HalfRedIconFile();
    const PmBinaryResource pointers[] = {{256, file.data(), file.size()}};
    const PmResourceModule module{{}, pointers, {}, {}, {}};
    PmAttachResources(&module);
    const Ink ink = InkOf(Make("#256", SS_ICON));
    EXPECT_EQ(ink.count, 32 * 16);
    EXPECT_EQ(ink.left, (kWidth - 32) / 2);
    EXPECT_EQ(ink.right - ink.left + 1, 32);
    // The whole 32-row box is centred, not just its visible part: it starts at row 4, and the
    // opaque half fills rows 4 to 19.
    EXPECT_EQ(ink.bottom, (kHeight - 32) / 2);
    EXPECT_EQ(ink.top - ink.bottom + 1, 16) << "the upper half is masked out";
    const PmResourceModule none{};
    PmAttachResources(&none);
}

}  // namespace
}  // namespace pmtest
