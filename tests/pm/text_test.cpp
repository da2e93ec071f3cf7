// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Text: the default font fits the game's status line, glyphs land on the
// baseline in the drawing colour, and the dialogs' fonts come by name.
#include "pm/drawing/text.h"

#include <algorithm>
#include <cstring>

#include "pm/drawing/font.h"
#include "pm_fixture.h"

namespace {

using pmtest::RgbAt;

constexpr uint32_t kWhite = 0xFFFFFF;

struct Ink {
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;  // inclusive
    bool any() const { return right >= 0; }
};

class Text : public pmtest::Canvas {
protected:
    Text() : Canvas(593, 436) {}

    void Draw(LONG x, LONG y, const char* text, LONG colour = CLR_RED) {
        GpiSetColor(hps_, colour);
        const POINTL at{x, y};
        GpiCharStringAt(hps_, &at, LONG(std::strlen(text)), text);
    }
    // Where anything but the white ground shows, within columns [from, to).
    Ink InkOf(int from = 0, int to = 593) {
        const pm::Image shot = pm::headless::Screenshot();
        Ink ink;
        for (int y = 0; y < shot.height; ++y)
            for (int x = from; x < to; ++x)
                if (RgbAt(shot, x, y) != kWhite) {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.bottom = std::min(ink.bottom, y);
                    ink.top = std::max(ink.top, y);
                }
        return ink;
    }
};

TEST_F(Text, DefaultFontFitsTheStatusLine) {
    const pm::Font* font = pm::DefaultFont();
    ASSERT_NE(font, nullptr);
    EXPECT_LE(pm::FontAscent(font) + pm::FontDescent(font), 19);
    EXPECT_LE(10 + pm::TextWidth(font, "Your Time :"), 85);
    EXPECT_GE(10 + pm::TextWidth(font, "Your Time :         "), 135);
    EXPECT_LE(220 + pm::TextWidth(font, "You have compeleted Level 200 "), 430);

    // The same by the pixels drawn: the clock field 85..135 stays clear.
    Draw(10, 7, "Your Time :         seconds");
    const Ink label = InkOf();
    const Ink gap = InkOf(85, 136);
    EXPECT_FALSE(gap.any()) << "ink at x " << gap.left << ".." << gap.right;
    EXPECT_GE(label.left, 10);
    EXPECT_GT(label.right, 135);
    EXPECT_GE(label.bottom, 7 - pm::FontDescent(font));
    EXPECT_LE(label.top, 7 + pm::FontAscent(font));
    ClearCanvas();
    Draw(220, 240, "You have compeleted Level 200 ");
    EXPECT_LT(InkOf().right, 430);
    ClearCanvas();
    Draw(85, 7, "999.99");  // the widest clock reading that the field must hold
    EXPECT_LE(InkOf().right, 135);
}

TEST_F(Text, GlyphsSitOnTheBaselineInTheDrawingColour) {
    Draw(100, 50, "HIH");
    const Ink ink = InkOf();
    ASSERT_TRUE(ink.any());
    EXPECT_EQ(ink.bottom, 50) << "capitals stand on the baseline row";
    EXPECT_GE(ink.left, 100);
    const pm::Image shot = pm::headless::Screenshot();
    bool solid = false;
    for (int y = ink.bottom; y <= ink.top; ++y)
        for (int x = ink.left; x <= ink.right; ++x) {
            const uint32_t p = RgbAt(shot, x, y);
            if (p == kWhite) continue;
            // Red over white: every mix keeps full red and equal green and blue.
            EXPECT_EQ(p >> 16, 0xFFu) << x << "," << y;
            EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF) << x << "," << y;
            solid |= p == 0xFF0000;
        }
    EXPECT_TRUE(solid) << "the stems of H and I are fully covered";
}

TEST_F(Text, CountLimitsTheBytesDrawn) {
    Draw(10, 20, "ABC");
    const Ink three = InkOf();
    ClearCanvas();
    GpiSetColor(hps_, CLR_RED);
    const POINTL at{10, 20};
    GpiCharStringAt(hps_, &at, 3, "ABCDEF");
    const Ink cut = InkOf();
    EXPECT_EQ(cut.left, three.left);
    EXPECT_EQ(cut.right, three.right);
}

// A name typed in letters the game's font lacks must still show: they come
// from another installed font (fonts-droid-fallback has these), and a
// character that no font has is an outlined box.
TEST_F(Text, CharactersTheFontLacksComeFromAnotherFontOrShowAsABox) {
    struct Case {
        const char* what;
        const char* text;
        bool fromAFont;  // else the box
    };
    const Case cases[] = {
        {"ideographs", "\xE6\x97\xA5\xE6\x9C\xAC", true},        // U+65E5 U+672C
        {"a character no font has", "\xF4\x8F\xBF\xBD", false},  // U+10FFFD
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearCanvas();
        Draw(10, 20, c.text);
        const Ink ink = InkOf();
        ASSERT_TRUE(ink.any());
        EXPECT_GT(pm::TextWidth(pm::DefaultFont(), c.text), 0);
        // Text after it starts past it.
        EXPECT_GT(pm::TextWidth(pm::DefaultFont(), std::string("A") + c.text + "B"),
                  pm::TextWidth(pm::DefaultFont(), "AB"));
        // The box: a closed outline, hollow inside.
        const pm::Image shot = pm::headless::Screenshot();
        const int middleX = (ink.left + ink.right) / 2;
        const int middleY = (ink.bottom + ink.top) / 2;
        const bool hollowBox =
            RgbAt(shot, ink.left, middleY) != kWhite && RgbAt(shot, ink.right, middleY) != kWhite &&
            RgbAt(shot, middleX, ink.top) != kWhite && RgbAt(shot, middleX, ink.bottom) != kWhite &&
            RgbAt(shot, middleX, middleY) == kWhite;
        EXPECT_EQ(hollowBox, !c.fromAFont);
    }
}

// A name from a score file of the original system is in its code page:
// text that is not UTF-8 shows as code page 850, every byte a character.
TEST_F(Text, TextThatIsNotUtf8ShowsAsCodePage850) {
    const struct {
        const char* bytes;
        const char* shown;  // UTF-8
    } cases[] = {
        {"Zo\x89 M\x81ller", "Zo\xC3\xAB M\xC3\xBCller"},  // Zoë Müller
        {"\x9C\xE1\xB0", "\xC2\xA3\xC3\x9F\xE2\x96\x91"},  // £ß░
        {"Jos\xC3\xA9", "Jos\xC3\xA9"},                    // UTF-8 stays UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ClearCanvas();
        Draw(10, 20, c.shown);
        const pm::Image expected = pm::headless::Screenshot();
        ClearCanvas();
        Draw(10, 20, c.bytes);
        const pm::Image drawn = pm::headless::Screenshot();
        EXPECT_TRUE(InkOf().any());
        EXPECT_TRUE(drawn.pixels == expected.pixels) << "not drawn as its code page's characters";
        EXPECT_EQ(pm::TextWidth(pm::DefaultFont(), c.bytes),
                  pm::TextWidth(pm::DefaultFont(), c.shown));
    }
}

TEST_F(Text, TextInAPaintStaysInsideTheInvalidArea) {
    const RECTL left{0, 0, 60, 436};
    WinInvalidateRect(window_, &left, FALSE);
    pmtest::Rec().reply = [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
        if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
        RECTL area;
        const HPS hps = WinBeginPaint(hwnd, 0, &area);
        const POINTL at{10, 100};
        GpiCharStringAt(hps, &at, 20, "MMMMMMMMMMMMMMMMMMMM");
        WinEndPaint(hps);
        return 0;
    };
    Drain();
    const Ink ink = InkOf();
    ASSERT_TRUE(ink.any());
    EXPECT_LT(ink.right, 60);
}

TEST_F(Text, DialogFontsFollowTheirPresentationParameter) {
    const pm::Font* standard = pm::DialogFont(nullptr);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(pm::DialogFont("8."), standard) << "the same face and size is the same font";
    const pm::Font* helvetica = pm::DialogFont("8.Helvetica");
    ASSERT_NE(helvetica, nullptr);
    const pm::Font* large = pm::DialogFont("12.");
    // Eight points at 96 dpi are about 11 pixels: the dialogs' line height.
    const int height = pm::FontAscent(standard) + pm::FontDescent(standard);
    EXPECT_GE(height, 11);
    EXPECT_LE(height, 15);
    EXPECT_GT(pm::FontAscent(large), pm::FontAscent(standard));
    EXPECT_GT(pm::TextWidth(large, "Level  Name"), pm::TextWidth(standard, "Level  Name"));
    // A proportional face, unlike the status line's: narrow letters are narrow.
    EXPECT_LT(pm::TextWidth(helvetica, "iiii"), pm::TextWidth(helvetica, "MMMM"));
    EXPECT_EQ(pm::TextWidth(pm::DefaultFont(), "iiii"), pm::TextWidth(pm::DefaultFont(), "MMMM"));
}

TEST_F(Text, SetFontChangesTheSpaceFont) {
    Draw(10, 20, "Level  Name");
    const Ink mono = InkOf();
    ClearCanvas();
    pm::SetFont(hps_, pm::DialogFont("8.Helvetica"));
    Draw(10, 20, "Level  Name");
    const Ink sans = InkOf();
    EXPECT_NE(mono.right, sans.right);
}

}  // namespace
