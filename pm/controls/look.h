// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Drawing shared by the stand-in's controls, menus and dialogs: the classic
// grey desktop look (faces, bevels, focus marks) and text with mnemonics.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pm/drawing/font.h"

namespace pm::ctl {

// The palette of the look.
constexpr uint32_t kFace = 0xCCCCCC;        // faces: the board's grey, so pictures blend in
constexpr uint32_t kLight = 0xFFFFFF;       // bevel edge toward the light
constexpr uint32_t kShadow = 0x808080;      // bevel edge away from it
constexpr uint32_t kDarkShadow = 0x404040;  // outer edge of a raised bevel
constexpr uint32_t kText = 0x000000;
constexpr uint32_t kGrayText = 0x808080;   // disabled items
constexpr uint32_t kWindow = 0xFFFFFF;     // inside list boxes and entry fields
constexpr uint32_t kHighlight = 0x000080;  // menu bar and selection
constexpr uint32_t kHighlightText = 0xFFFFFF;

// WM_PAINT from WinBeginPaint to WinEndPaint, with the window's rectangle.
struct Painting {
    explicit Painting(HWND hwnd);
    ~Painting();
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;

    RECTL dirty{};
    HPS hps;
    RECTL area{};
};

// A line in the current colour, both ends drawn.
void Line(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1);
// Fills [xLeft, xRight) x [yBottom, yTop).
void FillRgb(HPS hps, const RECTL& rect, uint32_t rgb);
// A one-pixel frame just inside `rect`.
void FrameRgb(HPS hps, const RECTL& rect, uint32_t rgb);
// Two-pixel bevel just inside `rect`: raised (light top-left) or sunken.
void Bevel(HPS hps, const RECTL& rect, bool raised);
// A dotted rectangle just inside `rect`, the keyboard focus mark.
void FocusMark(HPS hps, const RECTL& rect);
RECTL Inset(const RECTL& rect, LONG by);
bool Contains(const RECTL& rect, LONG x, LONG y);

// A text whose "~" marks the next character as the mnemonic; the "~" itself
// is not shown.
struct MnemonicText {
    std::string shown;
    std::size_t mnemonicAt = std::string::npos;  // byte offset in `shown`
    std::size_t mnemonicBytes = 0;
};
MnemonicText ParseMnemonic(std::string_view text);
// The mnemonic as a lower-case letter for matching a key, or 0.
uint32_t MnemonicKey(const MnemonicText& text);
uint32_t LowerAscii(uint32_t codepoint);

// Draws `text` with its baseline at `baseline`, the mnemonic underlined.
void DrawText(HPS hps, const Font* font, LONG x, LONG baseline, std::string_view text,
              uint32_t rgb);
void DrawMnemonic(HPS hps, const Font* font, LONG x, LONG baseline, const MnemonicText& text,
                  uint32_t rgb);
// The baseline that centres one line of `font` vertically in [bottom, top).
LONG CentredBaseline(const Font* font, LONG bottom, LONG top);

// The whole window text of `hwnd`.
std::string WindowText(HWND hwnd);

// Colours and font of a control: its presentation parameters over the
// look's defaults.
struct Presentation {
    uint32_t foreground = kText;
    uint32_t background = kFace;
    const Font* font = nullptr;
};
Presentation PresentationOf(const PRESPARAMS* pres);

// Lines of `text` that fit `width` pixels, broken at spaces and newlines; a
// word wider than the line stands alone on its line.
std::vector<std::string> WrapText(const Font* font, std::string_view text, int width);

// A key message a control does not take goes on to its owner (the dialog),
// which may use it for Enter, Escape and Tab.
MRESULT PassCharToOwner(HWND hwnd, MPARAM mp1, MPARAM mp2);

}  // namespace pm::ctl
