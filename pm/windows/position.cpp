// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Where windows stand, how large they are, whether they show.
#include <algorithm>

#include "pm/core/tree.h"
#include "pm/windows/compositor.h"
#include "pm/windows/frame.h"
#include "pm/windows/paint.h"

namespace {

// The window is taken out before its new place is sought. In [A, B, C], putting C behind A first
// gives [A, B], then [C, A, B]. A window put behind itself is no longer found and goes on top.
void Restack(pm::WindowRecord& w, HWND behind) {
    pm::WindowRecord* parent = pm::FindWindow(w.parent);
    if (!parent) return;
    auto& list = parent->children;
    std::erase(list, w.hwnd);
    if (behind == HWND_BOTTOM) {
        list.insert(list.begin(), w.hwnd);
        return;
    }
    auto at = std::find(list.begin(), list.end(), behind);
    list.insert(at == list.end() ? list.end() : at, w.hwnd);
}

// Does nothing when the state already matches, so WM_SHOW marks a real change. The handler may
// destroy the window, so callers must look it up again afterwards.
void SetVisible(pm::WindowRecord& w, bool visible) {
    if (bool(w.style & WS_VISIBLE) == visible) return;
    // Must come before the style changes: once the bit is cleared, IsShowing would be false and
    // the parent would not repaint the uncovered area.
    if (!visible && !pm::IsTopLevel(w) && pm::IsShowing(w)) pm::InvalidateUnder(w);
    if (visible)
        w.style |= WS_VISIBLE;
    else
        w.style &= ~WS_VISIBLE;
    if (visible) pm::InvalidateArea(w, pm::WholeRect(w), true);
    WinSendMsg(w.hwnd, WM_SHOW, MPFROMSHORT(visible ? TRUE : FALSE), MPVOID);
}

// A resized top-level window gets a new surface without its old picture, so all of it is
// invalidated. A frame lays out its children before it hears WM_SIZE.
void Resize(pm::WindowRecord& w, LONG cx, LONG cy) {
    const LONG oldCx = w.cx, oldCy = w.cy;
    w.cx = std::max<LONG>(cx, 0);
    w.cy = std::max<LONG>(cy, 0);
    if (w.surface) w.surface = std::make_unique<pm::Surface>(w.cx, w.cy);
    // Laying out a frame sends messages to its children, and their handlers may destroy the frame.
    // The handle is saved so that the record is read again only if it still exists.
    const HWND hwnd = w.hwnd;
    pm::InvalidateArea(w, pm::WholeRect(w), true);
    if (w.isFrame) pm::LayoutFrame(w);
    if (pm::FindWindow(hwnd))
        WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(oldCx, oldCy), MPFROM2SHORT(w.cx, w.cy));
}

}  // namespace

// Moves, sizes, restacks, then shows or hides, and brings the display in line once at the end. The
// record is fetched again after steps that send messages.
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
    pm::WindowRecord* w = pm::RequireWindow(hwnd);
    if (!w || pm::IsPseudoWindow(hwnd)) return FALSE;
    const bool topLevel = pm::IsTopLevel(*w);
    const bool moves = (fl & SWP_MOVE) && (x != w->x || y != w->y);
    const bool sizes = (fl & SWP_SIZE) && (cx != w->cx || cy != w->cy);
    // The old rectangle is needed here, before the position changes. Top-level windows skip this
    // because the compositor notices that their layer moved.
    if ((moves || sizes) && !topLevel && pm::IsShowing(*w)) pm::InvalidateUnder(*w);
    if (moves) {
        w->x = x;
        w->y = y;
        if (!topLevel) pm::InvalidateArea(*w, pm::WholeRect(*w), true);
    }
    if (sizes) Resize(*w, cx, cy);
    if (!(w = pm::FindWindow(hwnd))) return FALSE;
    if (fl & SWP_ZORDER) Restack(*w, hwndInsertBehind);
    if (fl & SWP_SHOW) SetVisible(*w, true);
    if (fl & SWP_HIDE) SetVisible(*w, false);
    if (!(w = pm::FindWindow(hwnd))) return FALSE;
    if (topLevel && !pm::SyncDisplayWindow()) return FALSE;
    // The focus goes straight to a frame's client if it has one, otherwise to the window itself.
    if (fl & SWP_ACTIVATE) {
        const HWND client = w->isFrame ? pm::ClientOf(*w) : 0;
        WinSetFocus(HWND_DESKTOP, client ? client : hwnd);
    }
    return TRUE;
}

BOOL WinShowWindow(HWND hwnd, BOOL fNewVisibility) {
    pm::WindowRecord* w = pm::RequireWindow(hwnd);
    if (!w || pm::IsPseudoWindow(hwnd)) return FALSE;
    const bool topLevel = pm::IsTopLevel(*w);
    SetVisible(*w, fNewVisibility != FALSE);
    // WM_SHOW may have destroyed the window; its destruction has then already updated the display.
    if (topLevel && pm::FindWindow(hwnd)) return pm::SyncDisplayWindow() ? TRUE : FALSE;
    return TRUE;
}

// Converts through desktop coordinates. With origins (100, 50) and (30, 20), the point (5, 5)
// becomes (75, 35). A null array is accepted only when there are no points to convert.
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, POINTL* pptl, LONG cwpt) {
    const pm::WindowRecord* from = pm::RequireWindow(hwndFrom);
    const pm::WindowRecord* to = pm::RequireWindow(hwndTo);
    if (!from || !to || (!pptl && cwpt > 0)) return FALSE;
    const POINTL a = pm::DesktopOrigin(*from);
    const POINTL b = pm::DesktopOrigin(*to);
    for (LONG i = 0; i < cwpt; ++i) {
        pptl[i].x += a.x - b.x;
        pptl[i].y += a.y - b.y;
    }
    return TRUE;
}
