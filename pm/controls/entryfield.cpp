// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// WC_ENTRYFIELD: one line of editable text with a steady caret. The text
// itself is the window text; the field keeps the caret, the selection, the
// limit and how far the text is scrolled.
#include <algorithm>

#include "pm/controls/classes.h"
#include "pm/controls/edit_line.h"
#include "pm/controls/state.h"
#include "pm/drawing/font.h"

namespace pm::ctl {

namespace {

// Runs a one-line entry field: messages, painting and scrolling here, the editing itself in
// EditLine. The text exists twice, as window text and in the EditLine, so handlers that build on
// the current text call Sync first, then alter the line, then call Changed. Changed writes an
// altered text back, scrolls to the caret, asks for a repaint and tells the owner. Positions are
// bytes inside the field but characters in EM_SETSEL and EM_QUERYSEL.
constexpr LONG kTextPadding = 2;  // white between an ES_MARGIN frame and the text

struct EntryState {
    Presentation look;
    EditLine line;
    LONG scroll = 0;  // pixels of text hidden on the left
};

bool HasFocus(HWND hwnd) { return WinQueryFocus(HWND_DESKTOP) == hwnd; }

// With ES_MARGIN, the frame (3) and the padding (2) come off the sides: a window 100 pixels wide
// has text from x 5 to 95. Top and bottom lose only the frame.
RECTL TextArea(HWND hwnd) {
    RECTL area;
    WinQueryWindowRect(hwnd, &area);
    if (WinQueryWindowULong(hwnd, QWL_STYLE) & ES_MARGIN) {
        area = Inset(area, kEntryMargin);
        area.xLeft += kTextPadding;
        area.xRight -= kTextPadding;
    }
    return area;
}

// Measured from the start of the text, not from the window: callers account for scroll themselves.
// The offset must lie on a character boundary.
LONG TextX(const EntryState& state, std::size_t byteOffset) {
    return TextWidth(state.look.font, std::string_view(state.line.text()).substr(0, byteOffset));
}

// With ES_AUTOSCROLL the text slides so that the caret stays in view.
void KeepCaretVisible(HWND hwnd, EntryState* state) {
    if (!(WinQueryWindowULong(hwnd, QWL_STYLE) & ES_AUTOSCROLL)) {
        state->scroll = 0;
        return;
    }
    const RECTL area = TextArea(hwnd);
    // At least 1, so a window narrower than its margins does not give a negative width.
    const LONG width = std::max<LONG>(1, area.xRight - area.xLeft);
    const LONG caretX = TextX(*state, state->line.caret());
    const LONG textWidth = TextX(*state, state->line.text().size());
    // The caret is one pixel wide and must fit inside the view: with width 100 and caretX 150,
    // scroll becomes 51 and the caret stands at 99, the last column.
    if (caretX - state->scroll > width - 1) state->scroll = caretX - width + 1;
    // Going left, the view jumps a third of its width further, so some text before the caret
    // shows: width 90 and caretX 60 give a scroll of 30.
    if (caretX < state->scroll) state->scroll = std::max<LONG>(0, caretX - width / 3);
    // After a deletion this closes the gap on the right; the extra pixel leaves room for a caret
    // behind the last character.
    state->scroll = std::clamp<LONG>(state->scroll, 0, std::max<LONG>(0, textWidth - width + 1));
}

// Sent, not posted: the owner has dealt with the code before the field goes on.
void Notify(HWND hwnd, USHORT code) {
    WinSendMsg(WinQueryWindow(hwnd, QW_OWNER), WM_CONTROL,
               MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), code), MPFROMHWND(hwnd));
}

// Someone may have set the window text directly: take it as the field's.
void Sync(HWND hwnd, EntryState* state) {
    const std::string current = WindowText(hwnd);
    // Adopt may have cut the text to the limit; the shorter one then goes back to the window so
    // that both copies agree. The owner gets no EN_CHANGE for this.
    if (state->line.Adopt(current) && state->line.text() != current) {
        WinSetWindowText(hwnd, state->line.text().c_str());
    }
}

void Changed(HWND hwnd, EntryState* state, bool textChanged) {
    if (textChanged) WinSetWindowText(hwnd, state->line.text().c_str());
    KeepCaretVisible(hwnd, state);
    WinInvalidateRect(hwnd, nullptr, FALSE);
    // Comes last, so an owner that reads the field from within the notification finds the new text
    // there.
    if (textChanged) Notify(hwnd, EN_CHANGE);
}

void PaintText(HPS hps, const EntryState& state, const RECTL& area, bool focused) {
    const Font* font = state.look.font;
    const std::string& text = state.line.text();
    const LONG x0 = area.xLeft - state.scroll;
    const LONG baseline = CentredBaseline(font, area.yBottom, area.yTop);
    DrawText(hps, font, x0, baseline, text, state.look.foreground);
    // Without the focus the selection and caret are kept but not shown.
    if (!focused) return;
    if (state.line.hasSelection()) {
        const std::size_t from = state.line.selectionStart();
        const std::size_t to = state.line.selectionEnd();
        const LONG left = x0 + TextX(state, from);
        const LONG right = x0 + TextX(state, to);
        // The selected part is drawn a second time, over its highlight and in the highlight's text
        // colour.
        FillRgb(hps, RECTL{left, area.yBottom + 1, right, area.yTop - 1}, kHighlight);
        DrawText(hps, font, left, baseline, std::string_view(text).substr(from, to - from),
                 kHighlightText);
    }
    const LONG caretX = x0 + TextX(state, state.line.caret());
    FillRgb(hps,
            RECTL{caretX, baseline - FontDescent(font), caretX + 1, baseline + FontAscent(font)},
            kText);
}

void Paint(HWND hwnd, const EntryState& state) {
    const Painting paint(hwnd);
    const HPS hps = paint.hps;
    const RECTL& whole = paint.area;
    const RECTL area = TextArea(hwnd);
    FillRgb(hps, whole, kWindow);
    PaintText(hps, state, area, HasFocus(hwnd));
    if (WinQueryWindowULong(hwnd, QWL_STYLE) & ES_MARGIN) {
        // Text scrolled past the edges must not cover the margin.
        FillRgb(hps, RECTL{whole.xLeft, whole.yBottom, area.xLeft, whole.yTop}, kWindow);
        FillRgb(hps, RECTL{area.xRight, whole.yBottom, whole.xRight, whole.yTop}, kWindow);
        // Drawn last because the two strips reach the window's edge and would cover the frame.
        Bevel(hps, whole, false);
    }
}

// Measures the text up to each character boundary and keeps the nearest; on a tie the left one
// stays. With boundaries at 0, 8 and 16, x = 11 is 11, 3 and 5 away, so the second wins. x counts
// from the start of the text, scroll included.
std::size_t OffsetAtX(const EntryState& state, LONG x) {
    const std::string& text = state.line.text();
    std::size_t best = 0;
    LONG bestDistance = x < 0 ? -x : x;
    for (std::size_t at = 1; at <= text.size(); ++at) {
        if (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
        const LONG distance = std::abs(TextX(state, at) - x);
        if (distance < bestDistance) {
            best = at;
            bestDistance = distance;
        }
    }
    return best;
}

bool IsEditKey(USHORT vk) {
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_BACKSPACE:
    case VK_DELETE: return true;
    default: return false;
    }
}

// True when the text changed.
bool ApplyEditKey(EditLine* line, USHORT vk, bool shift) {
    switch (vk) {
    case VK_LEFT: line->Left(shift); return false;
    case VK_RIGHT: line->Right(shift); return false;
    case VK_HOME: line->Home(shift); return false;
    case VK_END: line->End(shift); return false;
    case VK_BACKSPACE: return line->Backspace();
    // Only VK_DELETE gets here, since OnChar lets through just the keys of IsEditKey. A key added
    // there needs its own case here, or it will delete.
    default: return line->Delete();
    }
}

// Codes below 0x20, such as tab, enter and escape, and combinations with Ctrl or Alt are not text;
// OnChar hands them to the owner.
bool IsTypedCharacter(USHORT flags, uint32_t ch) {
    return (flags & KC_CHAR) && !(flags & (KC_CTRL | KC_ALT)) && ch >= 0x20 && ch != 0x7F;
}

MRESULT OnChar(HWND hwnd, EntryState* state, MPARAM mp1, MPARAM mp2) {
    const USHORT flags = SHORT1FROMMP(mp1);
    const USHORT vk = SHORT2FROMMP(mp2);
    const uint32_t ch = SHORT1FROMMP(mp2);
    const bool isEditKey = (flags & KC_VIRTUALKEY) && IsEditKey(vk);
    if (!isEditKey && !IsTypedCharacter(flags, ch)) return PassCharToOwner(hwnd, mp1, mp2);
    // The release of a key the field uses is consumed without effect, so the owner does not see
    // it.
    if (flags & KC_KEYUP) return MRFROMLONG(TRUE);
    Sync(hwnd, state);
    const bool textChanged =
        isEditKey ? ApplyEditKey(&state->line, vk, flags & KC_SHIFT) : state->line.Insert(ch);
    // Called even if the text is unchanged, because the caret or the selection may have moved.
    Changed(hwnd, state, textChanged);
    return MRFROMLONG(TRUE);
}

void OnFocus(HWND hwnd, EntryState* state, bool gained) {
    if (gained) {
        Sync(hwnd, state);
        // Typing right after the field gains the focus therefore replaces the whole text.
        state->line.SelectAll();
    }
    Changed(hwnd, state, false);
    Notify(hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

void OnClick(HWND hwnd, EntryState* state, MPARAM mp1) {
    // The first click only fetches the focus, and OnFocus then selects everything; placing the
    // caret here would undo that selection. A click in a focused field places the caret.
    if (!HasFocus(hwnd)) {
        WinSetFocus(HWND_DESKTOP, hwnd);
        return;
    }
    Sync(hwnd, state);
    // From window to text coordinates: a click at 25 with the text area starting at 5 and 40
    // pixels scrolled away gives 60.
    const LONG x = SHORT(SHORT1FROMMP(mp1)) - TextArea(hwnd).xLeft + state->scroll;
    state->line.PlaceCaret(OffsetAtX(*state, x));
    Changed(hwnd, state, false);
}

MRESULT SetItemText(HWND hwnd, EntryState* state, const char* text) {
    state->line.SetText(text ? text : "");
    if (HasFocus(hwnd)) state->line.SelectAll();
    // Only a starting point: if SelectAll has put the caret at the end of a long text, Changed
    // scrolls on to it.
    state->scroll = 0;
    Changed(hwnd, state, true);
    return MRFROMLONG(TRUE);
}

MRESULT Handle(HWND hwnd, EntryState* state, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_PAINT:
        Sync(hwnd, state);
        Paint(hwnd, *state);
        return MRFROMLONG(0);
    case WM_SETFOCUS: OnFocus(hwnd, state, LONGFROMMP(mp2) != FALSE); return MRFROMLONG(0);
    case WM_CHAR: return OnChar(hwnd, state, mp1, mp2);
    case WM_BUTTON1DOWN: OnClick(hwnd, state, mp1); return MRFROMLONG(TRUE);
    case EM_SETTEXTLIMIT:
        Sync(hwnd, state);
        state->line.SetLimit(SHORT1FROMMP(mp1));
        // Sync has just made both copies equal, so a difference now means that the new limit cut
        // the text; only then does the owner get EN_CHANGE.
        Changed(hwnd, state, state->line.text() != WindowText(hwnd));
        return MRFROMLONG(TRUE);
    case EM_SETSEL:
        Sync(hwnd, state);
        state->line.Select(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        Changed(hwnd, state, false);
        return MRFROMLONG(TRUE);
    case EM_QUERYSEL:
        Sync(hwnd, state);
        // The start goes in the low 16 bits and the end in the high ones: characters 2 to 5 give
        // 0x00050002.
        return MRFROMLONG(state->line.CharacterIndex(state->line.selectionStart()) |
                          (state->line.CharacterIndex(state->line.selectionEnd()) << 16));
    case kMsgSetItemText:
        return SetItemText(hwnd, state, static_cast<const char*>(PVOIDFROMMP(mp1)));
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

MRESULT EntryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return ControlProc<EntryState, Handle>(hwnd, msg, mp1, mp2);
}

}  // namespace pm::ctl
