// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// WC_BUTTON: a bevelled push button; a click inside it or the space bar
// tells its owner with WM_COMMAND.
#include "pm/controls/classes.h"
#include "pm/controls/state.h"
#include "pm/drawing/font.h"

namespace pm::ctl {

namespace {

// Draws a push button and turns a mouse click or the space bar into a WM_COMMAND for the owner.
// Handle receives the messages together with the window's ButtonState. Pressing button 1 takes the
// capture and starts tracking; moves then only switch the pushed-in look, and the release decides
// whether the click counts. Paint reads the state without changing it, and SetPressed asks for a
// repaint when the look changes.
struct ButtonState {
    Presentation look;
    bool tracking = false;  // button 1 went down inside and is still held
    bool pressed = false;   // drawn pushed in: tracking with the pointer inside
};

// The halves of mp1 go through SHORT because the capture also reports a pointer left of or below
// the window: 0xFFFF must read as -1, not as 65535.
bool Inside(HWND hwnd, MPARAM mp1) {
    RECTL area;
    WinQueryWindowRect(hwnd, &area);
    return Contains(area, SHORT(SHORT1FROMMP(mp1)), SHORT(SHORT2FROMMP(mp1)));
}

void Paint(HWND hwnd, const ButtonState& state) {
    const Painting paint(hwnd);
    const HPS hps = paint.hps;
    const RECTL& area = paint.area;
    FillRgb(hps, area, state.look.background);
    RECTL face = area;
    if (WinQueryWindowULong(hwnd, QWL_STYLE) & BS_DEFAULT) {
        // The default button gives its outermost pixel ring to this frame, so the bevel and its
        // shadow start one pixel further in.
        FrameRgb(hps, face, kText);
        face = Inset(face, 1);
    }
    if (state.pressed) {
        FrameRgb(hps, face, kShadow);
    } else {
        Bevel(hps, face, true);
    }
    const MnemonicText label = ParseMnemonic(WindowText(hwnd));
    const Font* font = state.look.font;
    // While pressed, the label moves one pixel right and one down; y grows upwards, so the
    // baseline subtracts the shift.
    const LONG shift = state.pressed ? 1 : 0;
    const LONG x = (area.xRight - TextWidth(font, label.shown)) / 2 + shift;
    const LONG baseline = CentredBaseline(font, area.yBottom, area.yTop) - shift;
    DrawMnemonic(hps, font, x, baseline, label, state.look.foreground);
    if (WinQueryFocus(HWND_DESKTOP) == hwnd) FocusMark(hps, Inset(face, 3));
}

// Posted rather than sent: the owner acts on the command only after Handle has returned, even if
// its answer is to destroy this button.
void Click(HWND hwnd) {
    WinPostMsg(WinQueryWindow(hwnd, QW_OWNER), WM_COMMAND,
               MPFROMSHORT(WinQueryWindowUShort(hwnd, QWS_ID)),
               MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
}

void SetPressed(HWND hwnd, ButtonState* state, bool pressed) {
    if (state->pressed == pressed) return;
    state->pressed = pressed;
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

bool IsPressKey(MPARAM mp1, MPARAM mp2) {
    const USHORT flags = SHORT1FROMMP(mp1);
    // Either form of the space counts, and an event that carries both flags is still one press.
    if ((flags & KC_VIRTUALKEY) && SHORT2FROMMP(mp2) == VK_SPACE) return true;
    return (flags & KC_CHAR) && SHORT1FROMMP(mp2) == ' ';
}

MRESULT OnChar(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    if (!IsPressKey(mp1, mp2)) return PassCharToOwner(hwnd, mp1, mp2);
    // The release of the key is swallowed too, so the owner does not receive half a key press.
    if (!(SHORT1FROMMP(mp1) & KC_KEYUP)) Click(hwnd);
    return MRFROMLONG(TRUE);
}

MRESULT Handle(HWND hwnd, ButtonState* state, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_DESTROY:
        // A button destroyed in the middle of a press gives the capture back.
        if (state->tracking) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        return MRFROMLONG(0);
    case WM_PAINT: Paint(hwnd, *state); return MRFROMLONG(0);
    case WM_SETFOCUS: WinInvalidateRect(hwnd, nullptr, FALSE); return MRFROMLONG(0);
    case WM_CHAR: return OnChar(hwnd, mp1, mp2);
    case WM_BUTTON1DOWN:
        WinSetFocus(HWND_DESKTOP, hwnd);
        WinSetCapture(HWND_DESKTOP, hwnd);
        state->tracking = true;
        SetPressed(hwnd, state, true);
        return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
        if (state->tracking) SetPressed(hwnd, state, Inside(hwnd, mp1));
        return MRFROMLONG(TRUE);
    case WM_BUTTON1UP:
        if (state->tracking) {
            // Cleared before the capture goes, so a move that arrives during the following calls
            // no longer counts as part of the press.
            state->tracking = false;
            WinSetCapture(HWND_DESKTOP, NULLHANDLE);
            SetPressed(hwnd, state, false);
            // Letting go outside cancels the press.
            if (Inside(hwnd, mp1)) Click(hwnd);
        }
        return MRFROMLONG(TRUE);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

MRESULT ButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return ControlProc<ButtonState, Handle>(hwnd, msg, mp1, mp2);
}

}  // namespace pm::ctl
