// Static controls: where the text lands for each alignment, its colour, the
// mnemonic marker, and a bitmap named by its resource id.
#include <algorithm>
#include <ostream>
#include <vector>

#include "pm/ctl_draw.h"
#include "pm/resource.h"
#include "pm_fixture.h"

namespace pmtest {
namespace {

constexpr LONG kWidth = 200, kHeight = 40;

struct Ink {
    LONG left = kWidth, right = -1, bottom = kHeight, top = -1;  // right and top included
    int count = 0;
};

class StaticTest : public Session {
protected:
    void SetUp() override {
        Session::SetUp();
        host_ = TopLevel(0, 0, kWidth + 20, kHeight + 20);
        ASSERT_NE(host_, 0u);
    }

    HWND Make(PCSZ text, ULONG style, PRESPARAMS pres = {PP_NONE, PP_NONE, nullptr}) {
        const HWND control = WinCreateWindow(host_, WC_STATIC, text, WS_VISIBLE | style, 10, 10, kWidth, kHeight,
                                             host_, HWND_TOP, 1, nullptr, &pres);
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
std::ostream& operator<<(std::ostream& out, const AlignCase& c) { return out << c.what; }

class StaticAlignTest : public StaticTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(StaticAlignTest, PutsTheTextWhereItsStyleSays) {
    const Ink ink = InkOf(Make("Level  Name", SS_TEXT | GetParam().style));
    ASSERT_GT(ink.count, 0);
    const LONG leftMargin = ink.left;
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
    EXPECT_NEAR(centred.bottom, kHeight - 1 - centred.top, 3);
}

TEST_F(StaticTest, DrawsInItsPresentationColour) {
    const HWND control = Make("High Scores", SS_TEXT | DT_CENTER, PRESPARAMS{0xFF0000, PP_NONE, nullptr});
    const pm::Image screen = pm::headless::Screenshot();
    int pure = 0;
    for (uint32_t pixel : screen.pixels) pure += (pixel & 0xFFFFFF) == 0xFF0000;
    EXPECT_GT(pure, 10);
    EXPECT_GT(InkOf(control).count, 0);
}

TEST_F(StaticTest, ATildeMarksTheMnemonicOnlyWithDtMnemonic) {
    const Ink plain = InkOf(Make("Level", SS_TEXT | DT_LEFT));
    const Ink marked = InkOf(Make("~Level", SS_TEXT | DT_LEFT | DT_MNEMONIC));
    const Ink literal = InkOf(Make("~Level", SS_TEXT | DT_LEFT));
    EXPECT_NEAR(marked.left, plain.left, 1) << "the underline spans the letter's advance";
    EXPECT_EQ(marked.right, plain.right) << "the tilde is not drawn";
    EXPECT_LT(marked.bottom, plain.bottom) << "the underline lies below the letters";
    EXPECT_GT(literal.right, plain.right) << "without DT_MNEMONIC the tilde is text";
}

// A bitmap-array file holding one 4 x 2 bitmap, 4 bits per pixel, all
// palette entry 12 (red).
std::vector<unsigned char> RedBitmapFile() {
    std::vector<unsigned char> out;
    auto u16 = [&](unsigned v) { out.push_back(v & 0xFF); out.push_back((v >> 8) & 0xFF); };
    auto u32 = [&](unsigned long v) { u16(v & 0xFFFF); u16(v >> 16); };
    u16(0x4142); u32(14); u32(0); u16(0); u16(0);               // array header
    u16(0x4D42); u32(78); u16(0); u16(0); u32(14 + 78 + 64);    // file header
    u32(64); u32(4); u32(2); u16(1); u16(4); u32(0); u32(8);     // info header
    for (int i = 0; i < 4; ++i) u32(0);
    for (int i = 0; i < 4; ++i) u16(0);
    for (int i = 0; i < 4; ++i) u32(0);
    for (int i = 0; i < 16; ++i) {                               // palette: BGR0
        const bool red = i == 12;
        out.push_back(0); out.push_back(0); out.push_back(red ? 255 : 0); out.push_back(0);
    }
    for (int row = 0; row < 2; ++row) { out.push_back(0xCC); out.push_back(0xCC); out.push_back(0); out.push_back(0); }
    return out;
}

TEST_F(StaticTest, ShowsTheBitmapItsTextNamesCentred) {
    static const std::vector<unsigned char> file = RedBitmapFile();
    const PmBinaryResource bitmaps[] = {{25, file.data(), file.size()}};
    const PmResourceModule module{bitmaps, {}, {}, {}, {}};
    PmAttachResources(&module);
    const Ink ink = InkOf(Make("#25", SS_BITMAP));
    EXPECT_EQ(ink.count, 8);
    EXPECT_EQ(ink.left, (kWidth - 4) / 2);
    EXPECT_EQ(ink.bottom, (kHeight - 2) / 2);
    EXPECT_EQ(ink.right - ink.left + 1, 4);
    EXPECT_EQ(ink.top - ink.bottom + 1, 2);
    const PmResourceModule none{};
    PmAttachResources(&none);
    EXPECT_EQ(InkOf(Make("#26", SS_BITMAP)).count, 0) << "a missing resource shows nothing";
}

}  // namespace
}  // namespace pmtest
