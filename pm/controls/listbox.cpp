// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// WC_LISTBOX: a sunken list of text lines in insertion order, scrolled with
// the keyboard (when it has the focus), the wheel or a click on its bar.
#include <algorithm>
#include <string>
#include <vector>

#include "pm/controls/classes.h"
#include "pm/controls/state.h"
#include "pm/core/utf8.h"
#include "pm/drawing/font.h"
#include "pm/drawing/presentation_space.h"

namespace pm::ctl {

namespace {

// Shows a window's worth of text lines and scrolls them; no item is ever selected. The state is
// the list of items and top, the index of the first line drawn. Keys, the wheel, clicks on the bar
// and LM_SETTOPINDEX all go through ScrollTo, which limits top and asks for a repaint. Rows, bar
// and thumb are computed from the window, the font and the item count whenever they are needed, so
// an insertion has no stored layout to update.
constexpr LONG kBorder = 2;
constexpr LONG kBarWidth = 10;
constexpr LONG kTextIndent = 3;

struct ListBoxState {
    Presentation look;
    std::vector<std::string> items;
    int top = 0;
};

RECTL Interior(HWND hwnd) {
    RECTL area;
    WinQueryWindowRect(hwnd, &area);
    return Inset(area, kBorder);
}

// The two extra pixels put one above and one below the text, as CentredBaseline halves the spare
// room.
LONG ItemHeight(const ListBoxState& state) {
    return FontAscent(state.look.font) + FontDescent(state.look.font) + 2;
}

// Only whole rows count: 100 pixels at 15 a row make 6. The minimum of 1 keeps paging moving in a
// very low window.
int VisibleRows(HWND hwnd, const ListBoxState& state) {
    const RECTL inside = Interior(hwnd);
    return std::max<int>(1, int((inside.yTop - inside.yBottom) / ItemHeight(state)));
}

// The top index that puts the last item in the last row: 20 items in 6 rows give 14. Zero means
// that everything fits.
int MaxTop(HWND hwnd, const ListBoxState& state) {
    return std::max(0, int(state.items.size()) - VisibleRows(hwnd, state));
}

bool NeedsBar(HWND hwnd, const ListBoxState& state) { return MaxTop(hwnd, state) > 0; }

RECTL BarTrack(HWND hwnd) {
    RECTL track = Interior(hwnd);
    track.xLeft = track.xRight - kBarWidth;
    return track;
}

// The thumb's share of the track is the share of the items in view.
RECTL BarThumb(HWND hwnd, const ListBoxState& state) {
    const RECTL track = BarTrack(hwnd);
    const LONG length = track.yTop - track.yBottom;
    // This becomes a divisor, so the list must not be empty. Callers ask NeedsBar first, which
    // holds only with more items than rows, hence at least two.
    const LONG count = LONG(state.items.size());
    const LONG rows = VisibleRows(hwnd, state);
    // With a track of 100, 40 items and 10 rows the thumb is 25 long; at top 15 of 30 it sits 75 *
    // 15 / 30 = 37 pixels down. The minimum of 6 keeps it visible in long lists.
    const LONG thumb = std::max<LONG>(6, length * rows / count);
    const LONG offset = (length - thumb) * state.top / std::max(1, MaxTop(hwnd, state));
    // y grows upwards, so the offset is taken off the top edge of the track.
    return RECTL{track.xLeft, track.yTop - offset - thumb, track.xRight, track.yTop - offset};
}

void ScrollTo(HWND hwnd, ListBoxState* state, int top) {
    // Callers may pass an index outside the range, even a negative one; it is brought back here.
    top = std::clamp(top, 0, MaxTop(hwnd, *state));
    if (top == state->top) return;
    state->top = top;
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

void Paint(HWND hwnd, const ListBoxState& state) {
    const Painting paint(hwnd);
    const HPS hps = paint.hps;
    const RECTL& area = paint.area;
    Bevel(hps, area, false);
    const RECTL inside = Interior(hwnd);
    FillRgb(hps, inside, kWindow);
    const Font* font = state.look.font;
    const LONG height = ItemHeight(state);
    const int rows = VisibleRows(hwnd, state);
    {
        // A long line ends at the bar, or at the border without one.
        RECTL lines = inside;
        if (NeedsBar(hwnd, state)) lines.xRight = BarTrack(hwnd).xLeft;
        // Confined to this block so that the bar, which lies outside the lines' area, can be drawn
        // afterwards.
        const NarrowedClip clip(hps, lines);
        for (int row = 0; row < rows && state.top + row < int(state.items.size()); ++row) {
            const LONG rowTop = inside.yTop - row * height;
            DrawText(hps, font, inside.xLeft + kTextIndent,
                     CentredBaseline(font, rowTop - height, rowTop),
                     state.items[std::size_t(state.top + row)], state.look.foreground);
        }
    }
    if (NeedsBar(hwnd, state)) {
        const RECTL track = BarTrack(hwnd);
        FillRgb(hps, track, kFace);
        const RECTL thumb = BarThumb(hwnd, state);
        FillRgb(hps, thumb, kFace);
        Bevel(hps, thumb, true);
    }
    if (WinQueryFocus(HWND_DESKTOP) == hwnd) FocusMark(hps, Inset(inside, 1));
}

MRESULT InsertItem(HWND hwnd, ListBoxState* state, MPARAM mp1, MPARAM mp2) {
    const SHORT at = SHORT(SHORT1FROMMP(mp1));
    const char* text = static_cast<const char*>(PVOIDFROMMP(mp2));
    std::size_t index = state->items.size();
    // A negative index (0xFFFF reads as -1) or one past the end appends. top stays as it is, so an
    // insertion above the view moves the visible lines down by one.
    if (at >= 0 && std::size_t(at) < state->items.size()) index = std::size_t(at);
    state->items.insert(state->items.begin() + std::ptrdiff_t(index), text ? text : "");
    WinInvalidateRect(hwnd, nullptr, FALSE);
    return MRFROMLONG(index);
}

MRESULT QueryItemText(const ListBoxState& state, MPARAM mp1, MPARAM mp2) {
    const USHORT index = SHORT1FROMMP(mp1);
    const USHORT room = SHORT2FROMMP(mp1);
    char* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
    if (buffer == nullptr || room == 0) return MRFROMLONG(0);
    std::string_view text;
    // One byte stays free for the closing zero: room for 8 takes at most 7 bytes of text. An index
    // past the end yields an empty string and length 0.
    if (index < state.items.size()) text = Utf8Prefix(state.items[index], room - 1u);
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = '\0';
    return MRFROMLONG(text.size());
}

MRESULT OnChar(HWND hwnd, ListBoxState* state, MPARAM mp1, MPARAM mp2) {
    const USHORT flags = SHORT1FROMMP(mp1);
    if (!(flags & KC_VIRTUALKEY)) return PassCharToOwner(hwnd, mp1, mp2);
    const int page = VisibleRows(hwnd, *state);
    // May leave the valid range below; ScrollTo corrects it. Page up from 3 with 6 rows gives -3,
    // which becomes 0.
    int top = state->top;
    switch (SHORT2FROMMP(mp2)) {
    case VK_UP: top -= 1; break;
    case VK_DOWN: top += 1; break;
    case VK_PAGEUP: top -= page; break;
    case VK_PAGEDOWN: top += page; break;
    case VK_HOME: top = 0; break;
    case VK_END: top = MaxTop(hwnd, *state); break;
    default: return PassCharToOwner(hwnd, mp1, mp2);
    }
    // The release of a scroll key is consumed as well but moves nothing.
    if (!(flags & KC_KEYUP)) ScrollTo(hwnd, state, top);
    return MRFROMLONG(TRUE);
}

void OnClick(HWND hwnd, ListBoxState* state, MPARAM mp1) {
    WinSetFocus(HWND_DESKTOP, hwnd);
    const LONG x = SHORT(SHORT1FROMMP(mp1));
    const LONG y = SHORT(SHORT2FROMMP(mp1));
    // A click on the lines, or with no bar shown, only takes the focus.
    if (!NeedsBar(hwnd, *state) || !Contains(BarTrack(hwnd), x, y)) return;
    const RECTL thumb = BarThumb(hwnd, *state);
    const int page = VisibleRows(hwnd, *state);
    // Above the thumb means a larger y. Both tests use the thumb as it was before scrolling, so
    // one click pages once at most, and a click on the thumb itself does nothing.
    if (y >= thumb.yTop) ScrollTo(hwnd, state, state->top - page);
    if (y < thumb.yBottom) ScrollTo(hwnd, state, state->top + page);
}

MRESULT Handle(HWND hwnd, ListBoxState* state, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_PAINT: Paint(hwnd, *state); return MRFROMLONG(0);
    case WM_SETFOCUS: WinInvalidateRect(hwnd, nullptr, FALSE); return MRFROMLONG(0);
    case WM_CHAR: return OnChar(hwnd, state, mp1, mp2);
    case WM_BUTTON1DOWN: OnClick(hwnd, state, mp1); return MRFROMLONG(TRUE);
    case WM_MOUSEWHEEL:
        // A positive count scrolls towards the start: from top 5, a count of 3 leads to 2.
        ScrollTo(hwnd, state, state->top - SHORT(SHORT1FROMMP(mp1)));
        return MRFROMLONG(TRUE);
    case LM_INSERTITEM: return InsertItem(hwnd, state, mp1, mp2);
    case LM_DELETEALL:
        state->items.clear();
        // Reset together with the items, or top would point past the end of the list when new ones
        // come in.
        state->top = 0;
        WinInvalidateRect(hwnd, nullptr, FALSE);
        return MRFROMLONG(TRUE);
    case LM_QUERYITEMCOUNT: return MRFROMLONG(state->items.size());
    case LM_QUERYITEMTEXT: return QueryItemText(*state, mp1, mp2);
    case LM_QUERYTOPINDEX: return MRFROMLONG(state->top);
    case LM_SETTOPINDEX: ScrollTo(hwnd, state, SHORT(SHORT1FROMMP(mp1))); return MRFROMLONG(TRUE);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

MRESULT ListBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return ControlProc<ListBoxState, Handle>(hwnd, msg, mp1, mp2);
}

}  // namespace pm::ctl
