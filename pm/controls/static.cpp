// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// WC_STATIC: a line of text, an icon or a bitmap on the dialog's face.
#include <cstdlib>
#include <string>

#include "pm/controls/classes.h"
#include "pm/controls/state.h"
#include "pm/drawing/font.h"

namespace pm::ctl {

namespace {

// Paints a control that shows either text or one picture, and sends key messages on to the owner.
// ControlProc keeps a StaticState per window and passes messages to Handle, where WM_PAINT leads
// to Paint and the low style byte picks the text or the picture branch. Picture handles are loaded
// at the first paint that needs them, stay in the state, and are freed by Release at WM_DESTROY,
// just before ControlProc deletes the state.
constexpr LONG kIconSize = 32;  // every icon resource is 32 x 32

struct StaticState {
    // ControlProc assigns to this member by name at WM_CREATE, so the name `look` must stay.
    Presentation look;
    bool pictureLoaded = false;
    HPOINTER icon = NULLHANDLE;
    HBITMAP bitmap = NULLHANDLE;
};

ULONG Kind(ULONG style) { return style & 0xFF; }

// "#25" names resource 25; anything else names nothing.
ULONG ResourceIdOf(const std::string& text) {
    if (text.size() < 2 || text[0] != '#') return 0;
    char* end = nullptr;
    const unsigned long id = std::strtoul(text.c_str() + 1, &end, 10);
    // The number must run to the end of the text: "#25x" stops at "x" and gives 0, as does an id
    // above 0xFFFF.
    return *end == '\0' && id <= 0xFFFF ? ULONG(id) : 0;
}

void LoadPicture(HWND hwnd, HPS hps, StaticState* state, ULONG kind) {
    // Set before the outcome is known, so a failed load is not tried again at every paint; a
    // window text changed later loads no new picture.
    state->pictureLoaded = true;
    const ULONG id = ResourceIdOf(WindowText(hwnd));
    if (id == 0) return;
    if (kind == SS_ICON) state->icon = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, id);
    if (kind == SS_BITMAP) state->bitmap = GpiLoadBitmap(hps, NULLHANDLE, id, 0, 0);
}

void DrawPicture(HPS hps, const StaticState& state, const RECTL& area) {
    const LONG width = area.xRight - area.xLeft;
    const LONG height = area.yTop - area.yBottom;
    if (state.icon != NULLHANDLE) {
        // Centred from 0,0 without adding xLeft or yBottom: an area 100 wide puts the icon at 34,
        // one narrower than the icon at a negative x.
        WinDrawPointer(hps, (width - kIconSize) / 2, (height - kIconSize) / 2, state.icon,
                       DP_NORMAL);
    }
    if (state.bitmap != NULLHANDLE) {
        BITMAPINFOHEADER info{};
        info.cbFix = sizeof info;
        GpiQueryBitmapParameters(state.bitmap, &info);
        POINTL at{(width - LONG(info.cx)) / 2, (height - LONG(info.cy)) / 2};
        WinDrawBitmap(hps, state.bitmap, nullptr, &at, 0, 0, DBM_NORMAL);
    }
}

LONG AlignedX(ULONG style, LONG width, LONG textWidth) {
    // Centring wins when both flags are set. For width 200 and text 60 the results are 70 centred,
    // 140 right and 0 left.
    if (style & DT_CENTER) return (width - textWidth) / 2;
    if (style & DT_RIGHT) return width - textWidth;
    return 0;
}

void DrawTextLines(HWND hwnd, HPS hps, const StaticState& state, ULONG style, const RECTL& area) {
    const Font* font = state.look.font;
    const std::string text = WindowText(hwnd);
    const std::vector<std::string> lines =
        (style & DT_WORDBREAK) ? WrapText(font, text, area.xRight) : std::vector<std::string>{text};
    const LONG lineHeight = FontAscent(font) + FontDescent(font);
    const LONG blockHeight = lineHeight * LONG(lines.size());
    LONG top = area.yTop;
    // y grows upward: with yTop 100 and a block of 30 the first line's top is 65 and the block
    // ends at 35.
    if (style & DT_VCENTER) top = area.yTop - (area.yTop - blockHeight) / 2;
    // Puts the last line's lower edge at 0, and overrides DT_VCENTER when both are set.
    if (style & DT_BOTTOM) top = blockHeight;
    for (const std::string& line : lines) {
        // Parsed after wrapping, so the mnemonic's offset counts within its own line; npos means
        // no underline.
        const MnemonicText shown =
            (style & DT_MNEMONIC) ? ParseMnemonic(line) : MnemonicText{line, std::string::npos, 0};
        const LONG x = AlignedX(style, area.xRight, TextWidth(font, shown.shown));
        DrawMnemonic(hps, font, x, top - FontAscent(font), shown, state.look.foreground);
        top -= lineHeight;
    }
}

void Paint(HWND hwnd, StaticState* state) {
    const Painting paint(hwnd);
    const HPS hps = paint.hps;
    const RECTL& area = paint.area;
    FillRgb(hps, area, state->look.background);
    const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
    const ULONG kind = Kind(style);
    if (kind == SS_TEXT) {
        DrawTextLines(hwnd, hps, *state, style, area);
    } else {
        if (!state->pictureLoaded) LoadPicture(hwnd, hps, state, kind);
        DrawPicture(hps, *state, area);
    }
}

void Release(StaticState* state) {
    if (state->icon != NULLHANDLE) WinDestroyPointer(state->icon);
    if (state->bitmap != NULLHANDLE) GpiDeleteBitmap(state->bitmap);
}

MRESULT Handle(HWND hwnd, StaticState* state, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_DESTROY: Release(state); return MRFROMLONG(0);
    case WM_PAINT: Paint(hwnd, state); return MRFROMLONG(0);
    case WM_CHAR: return PassCharToOwner(hwnd, mp1, mp2);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

MRESULT StaticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return ControlProc<StaticState, Handle>(hwnd, msg, mp1, mp2);
}

}  // namespace pm::ctl
