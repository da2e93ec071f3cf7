// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/controls/look.h"

#include <vector>

#include "pm/drawing/font.h"
#include "pm/drawing/shapes.h"
#include "pm/drawing/text.h"

namespace pm::ctl {

namespace {

// One bevel ring: top and left edges in one colour, bottom and right in the other.
void Ring(HPS hps, const RECTL& r, uint32_t topLeft, uint32_t bottomRight) {
    // Right and top are excluded from a rectangle, so its last column and row lie one pixel less.
    const LONG right = r.xRight - 1;
    const LONG top = r.yTop - 1;
    SetColorRGB(hps, topLeft);
    Line(hps, r.xLeft, r.yBottom, r.xLeft, top);
    Line(hps, r.xLeft, top, right, top);
    // Drawn second, so this colour wins at the two corners that both pairs of lines share, bottom
    // left and top right.
    SetColorRGB(hps, bottomRight);
    Line(hps, r.xLeft, r.yBottom, right, r.yBottom);
    Line(hps, right, r.yBottom, right, top);
}

// GpiBox takes both corners as included; our rectangles exclude right and top.
void Box(HPS hps, const RECTL& rect, uint32_t rgb, LONG control) {
    // An empty rectangle must stop here: with xLeft and xRight both 5, the far corner below would
    // land at 4 and a box would appear.
    if (rect.xRight <= rect.xLeft || rect.yTop <= rect.yBottom) return;
    SetColorRGB(hps, rgb);
    POINTL corner{rect.xLeft, rect.yBottom};
    GpiMove(hps, &corner);
    corner = POINTL{rect.xRight - 1, rect.yTop - 1};
    GpiBox(hps, control, &corner, 0, 0);
}

}  // namespace

// Begins painting for as long as the object lives; the destructor ends it on every way out of the
// paint code. area is the whole window rather than the dirty part, so the layout does not depend
// on what was uncovered.
Painting::Painting(HWND hwnd) : hps(WinBeginPaint(hwnd, NULLHANDLE, &dirty)) {
    WinQueryWindowRect(hwnd, &area);
}

Painting::~Painting() { WinEndPaint(hps); }

void Line(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1) {
    POINTL from{x0, y0};
    POINTL to{x1, y1};
    GpiMove(hps, &from);
    GpiLine(hps, &to);
}

RECTL Inset(const RECTL& rect, LONG by) {
    return RECTL{rect.xLeft + by, rect.yBottom + by, rect.xRight - by, rect.yTop - by};
}

// Left and bottom edges belong to the rectangle, right and top do not, so adjoining rectangles
// never both claim a point.
bool Contains(const RECTL& rect, LONG x, LONG y) {
    return x >= rect.xLeft && x < rect.xRight && y >= rect.yBottom && y < rect.yTop;
}

void FillRgb(HPS hps, const RECTL& rect, uint32_t rgb) { Box(hps, rect, rgb, DRO_FILL); }

void FrameRgb(HPS hps, const RECTL& rect, uint32_t rgb) { Box(hps, rect, rgb, DRO_OUTLINE); }

// Two one-pixel rings, the second inset by one, so a bevel takes two pixels on each side. The
// inside is left alone; callers fill it themselves.
void Bevel(HPS hps, const RECTL& rect, bool raised) {
    if (raised) {
        Ring(hps, rect, kLight, kDarkShadow);
        Ring(hps, Inset(rect, 1), kFace, kShadow);
    } else {
        Ring(hps, rect, kShadow, kLight);
        Ring(hps, Inset(rect, 1), kDarkShadow, kFace);
    }
}

void FocusMark(HPS hps, const RECTL& rect) {
    SetColorRGB(hps, kText);
    // A line that ends where it starts marks a single pixel.
    auto dot = [hps](LONG x, LONG y) {
        POINTL p{x, y};
        GpiMove(hps, &p);
        GpiLine(hps, &p);
    };
    // Steps of two leave every other pixel untouched, which makes the outline dotted.
    for (LONG x = rect.xLeft; x < rect.xRight; x += 2) {
        dot(x, rect.yBottom);
        dot(x, rect.yTop - 1);
    }
    for (LONG y = rect.yBottom; y < rect.yTop; y += 2) {
        dot(rect.xLeft, y);
        dot(rect.xRight - 1, y);
    }
}

// Takes out the first '~' that has a character after it and notes what it marks: "S~ave" gives
// "Save" with mnemonicAt 1 and mnemonicBytes 1. Later tildes, and one at the very end, stay in the
// shown text.
MnemonicText ParseMnemonic(std::string_view text) {
    MnemonicText out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '~' && i + 1 < text.size() && out.mnemonicAt == std::string::npos) {
            out.mnemonicAt = out.shown.size();
            const std::size_t rest = text.size() - (i + 1);
            // The marked character is a whole UTF-8 sequence, never a lone byte.
            std::size_t len = 1;
            while (len < rest && (static_cast<unsigned char>(text[i + 1 + len]) & 0xC0) == 0x80)
                ++len;
            out.mnemonicBytes = len;
            // Only the tilde is skipped; the marked character is copied by the next rounds, even
            // if it is itself a tilde.
            continue;
        }
        out.shown += text[i];
    }
    return out;
}

uint32_t LowerAscii(uint32_t codepoint) {
    return codepoint >= 'A' && codepoint <= 'Z' ? codepoint - 'A' + 'a' : codepoint;
}

// Gives 0 when nothing is marked or the marked character is longer than one byte, so a caller must
// treat 0 as no key. Letters come back in lower case, and a typed key has to be folded the same
// way before comparing.
uint32_t MnemonicKey(const MnemonicText& text) {
    if (text.mnemonicAt == std::string::npos || text.mnemonicBytes != 1) return 0;
    return LowerAscii(static_cast<unsigned char>(text.shown[text.mnemonicAt]));
}

void DrawText(HPS hps, const Font* font, LONG x, LONG baseline, std::string_view text,
              uint32_t rgb) {
    if (text.empty()) return;
    SetFont(hps, font);
    SetColorRGB(hps, rgb);
    POINTL at{x, baseline};
    GpiCharStringAt(hps, &at, LONG(text.size()), text.data());
}

void DrawMnemonic(HPS hps, const Font* font, LONG x, LONG baseline, const MnemonicText& text,
                  uint32_t rgb) {
    DrawText(hps, font, x, baseline, text.shown, rgb);
    if (text.mnemonicAt == std::string::npos) return;
    std::string_view shown(text.shown);
    // The underline starts after the text before the mark and is as wide as the marked character:
    // at x 10, with "S" 8 and "a" 7 pixels wide, "S~ave" is underlined from 18 to 24.
    const LONG from = x + TextWidth(font, shown.substr(0, text.mnemonicAt));
    const LONG width = TextWidth(font, shown.substr(text.mnemonicAt, text.mnemonicBytes));
    if (width <= 0) return;
    SetColorRGB(hps, rgb);
    POINTL a{from, baseline - 2};
    POINTL b{from + width - 1, baseline - 2};
    GpiMove(hps, &a);
    GpiLine(hps, &b);
}

LONG CentredBaseline(const Font* font, LONG bottom, LONG top) {
    const LONG ascent = FontAscent(font);
    const LONG descent = FontDescent(font);
    // Halves the room left over and adds the descent: between 0 and 20 with ascent 11 and descent
    // 3, 6 pixels are spare, so the baseline is 3 + 3 = 6 and the text spans 3 to 17.
    return bottom + (top - bottom - ascent - descent) / 2 + descent;
}

// Starts from the defaults of Presentation and replaces only what is given: a null pres or a
// colour of PP_NONE leaves the default colour standing.
Presentation PresentationOf(const PRESPARAMS* pres) {
    Presentation out;
    out.font = DialogFont(pres ? pres->font : nullptr);
    if (pres && pres->foregroundRGB != PP_NONE) out.foreground = uint32_t(pres->foregroundRGB);
    if (pres && pres->backgroundRGB != PP_NONE) out.background = uint32_t(pres->backgroundRGB);
    return out;
}

std::vector<std::string> WrapText(const Font* font, std::string_view text, int width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The comparison includes the end so that an empty text still gives one empty line, and "a\n"
    // gives "a" and an empty one.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            std::size_t next = paragraph.find(' ', at);
            if (next == std::string_view::npos) next = paragraph.size();
            std::string_view word = paragraph.substr(at, next - at);
            std::string candidate =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            // The first word of a line is taken unmeasured, so a word wider than the width gets a
            // line of its own, uncut. Without the test for an empty line, an empty one would be
            // added before it.
            if (!line.empty() && TextWidth(font, candidate) > width) {
                lines.push_back(line);
                line = std::string(word);
            } else {
                line = std::move(candidate);
            }
            at = next + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Sent, so that the owner's answer becomes the control's own. With no owner but the desktop, FALSE
// reports the key as unused.
MRESULT PassCharToOwner(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    const HWND owner = WinQueryWindow(hwnd, QW_OWNER);
    if (owner == NULLHANDLE || owner == HWND_DESKTOP) return MRFROMLONG(FALSE);
    return WinSendMsg(owner, WM_CHAR, mp1, mp2);
}

std::string WindowText(HWND hwnd) {
    std::vector<char> buffer(256);
    for (;;) {
        const LONG got = WinQueryWindowText(hwnd, LONG(buffer.size()), buffer.data());
        if (got < 0) return {};
        // A text that filled the buffer may have been cut: ask again with more room.
        if (std::size_t(got) + 4 < buffer.size() || buffer.size() >= (1u << 20)) {
            return std::string(buffer.data(), std::size_t(got));
        }
        // Grows from 256 bytes to 1024, 4096 and so on. A length within four bytes of the size
        // (252 or more of 256) counts as possibly cut. At 1 MiB the text is taken as it is, which
        // also ends the loop.
        buffer.resize(buffer.size() * 4);
    }
}

}  // namespace pm::ctl
