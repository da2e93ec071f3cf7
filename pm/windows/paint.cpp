// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Invalid areas and painting: which window paints next, the paint's
// presentation space, and drawing outside of painting.
#include "pm/windows/paint.h"

#include "pm/core/errors.h"
#include "pm/core/tree.h"
#include "pm/drawing/presentation_space.h"

namespace pm {

namespace {

// A child's position is relative to its parent, so subtracting it is enough: a parent's area from
// (30, 40) to (60, 80) becomes (20, 20) to (50, 60) in a child at (10, 20).
RECTL ToChild(const RECTL& r, const WindowRecord& child) {
    return RECTL{r.xLeft - child.x, r.yBottom - child.y, r.xRight - child.x, r.yTop - child.y};
}

// Children are not clipped out of their parent's painting, so what the
// parent paints over them they must paint again.
void InvalidateChildrenUnder(WindowRecord& w, const RECTL& rect) {
    // Only direct children are marked. Each of them marks its own children when it calls
    // WinBeginPaint, so the repainting works its way down the tree.
    for (HWND child : w.children)
        if (WindowRecord* c = FindWindow(child); c && (c->style & WS_VISIBLE))
            InvalidateArea(*c, ToChild(rect, *c), false);
}

// Searches depth first and tests a window before its children, because a parent's paint covers
// them. A hidden or dying window hides its whole subtree from the search; the invalid areas in it
// are kept.
WindowRecord* FirstInvalid(WindowRecord& w) {
    if (!(w.style & WS_VISIBLE) || w.destroying) return nullptr;
    if (w.invalid) return &w;
    for (HWND child : w.children)
        if (WindowRecord* c = FindWindow(child))
            if (WindowRecord* found = FirstInvalid(*c)) return found;
    return nullptr;
}

}  // namespace

// The area is cut to the window, and nothing happens when no part is left. A window keeps a single
// rectangle, so two separate areas grow into one that holds both: (0, 0)-(10, 10) and (50,
// 50)-(60, 60) become (0, 0)-(60, 60).
void InvalidateArea(WindowRecord& w, const RECTL& rect, bool children) {
    if (IsPseudoWindow(w.hwnd)) return;
    const RECTL r = Intersect(rect, WholeRect(w));
    if (IsEmpty(r)) return;
    w.invalidRect = w.invalid ? Union(w.invalidRect, r) : r;
    w.invalid = true;
    if (!children) return;
    // The children get the clipped area, so nothing outside this window is marked through it.
    // Hidden ones are marked too, but are not painted until they show.
    for (HWND child : w.children)
        if (WindowRecord* c = FindWindow(child)) InvalidateArea(*c, ToChild(r, *c), true);
}

// Reads the child's current rectangle, so it must be called before the child is moved, resized or
// destroyed. For a top-level window it has no effect, as the desktop takes no invalid area.
void InvalidateUnder(WindowRecord& child) {
    if (WindowRecord* parent = FindWindow(child.parent))
        InvalidateArea(*parent, RECTL{child.x, child.y, child.x + child.cx, child.y + child.cy},
                       true);
}

// Goes through the top-level windows from bottom to top and returns one window at a time, or null
// when none needs painting.
WindowRecord* NextWindowToPaint() {
    WindowRecord* desktop = FindWindow(HWND_DESKTOP);
    for (HWND top : desktop->children)
        if (WindowRecord* w = FindWindow(top))
            if (WindowRecord* found = FirstInvalid(*w)) return found;
    return nullptr;
}

}  // namespace pm

BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren) {
    pm::WindowRecord* w = pm::RequireWindow(hwnd);
    if (!w) return FALSE;
    pm::InvalidateArea(*w, prcl ? *prcl : pm::WholeRect(*w), fIncludeChildren != FALSE);
    return TRUE;
}

BOOL WinInvalidateRegion(HWND hwnd, HRGN hrgn, BOOL fIncludeChildren) {
    if (hrgn != 0) {
        pm::SetError(pm::kErrInvalidParameter,
                     "Regions are not supported; pass 0 for the whole window");
        return FALSE;
    }
    return WinInvalidateRect(hwnd, nullptr, fIncludeChildren);
}

// Hands over the invalid area and clears it before any drawing. An area invalidated during the
// paint thus stays marked and leads to another WM_PAINT. A window with nothing invalid gets a
// space with an empty area.
HPS WinBeginPaint(HWND hwnd, HPS hps, RECTL* prclPaint) {
    pm::WindowRecord* w = pm::RequireWindow(hwnd);
    if (!w || pm::IsPseudoWindow(hwnd)) return 0;
    if (hps != 0) {
        pm::SetError(pm::kErrInvalidParameter,
                     "WinBeginPaint makes its own presentation space; pass 0");
        return 0;
    }
    const RECTL area = w->invalid ? w->invalidRect : RECTL{0, 0, 0, 0};
    w->invalid = false;
    pm::InvalidateChildrenUnder(*w, area);
    if (prclPaint) *prclPaint = area;
    return pm::OpenSpace(*w, area, true);
}

// The flag separates the two kinds of space: those of WinBeginPaint are opened and closed with
// true, those of WinGetPS with false.
BOOL WinEndPaint(HPS hps) {
    return pm::CloseSpaceOf(hps, true, "WinEndPaint needs the space of WinBeginPaint") ? TRUE
                                                                                       : FALSE;
}

// Gives the whole window to draw in and leaves its invalid area alone, so a pending WM_PAINT still
// comes.
HPS WinGetPS(HWND hwnd) {
    pm::WindowRecord* w = pm::RequireWindow(hwnd);
    if (!w) return 0;
    if (pm::IsPseudoWindow(hwnd)) {
        pm::SetError(pm::kErrInvalidHandle, "The desktop has no presentation space here");
        return 0;
    }
    return pm::OpenSpace(*w, pm::WholeRect(*w), false);
}

BOOL WinReleasePS(HPS hps) {
    return pm::CloseSpaceOf(hps, false, "A paint's space is released by WinEndPaint") ? TRUE
                                                                                      : FALSE;
}

// Sends WM_PAINT directly instead of waiting for the queue. A window that is not showing counts as
// success and keeps its invalid area for later.
BOOL WinUpdateWindow(HWND hwnd) {
    pm::WindowRecord* w = pm::RequireWindow(hwnd);
    if (!w || pm::IsPseudoWindow(hwnd)) return FALSE;
    if (!pm::IsShowing(*w)) return TRUE;
    // Parents first: their paint invalidates the children under it.
    pm::ForEachInSubtree(*w, [](pm::WindowRecord& each) {
        // The test is made when the walk reaches the window, so a child invalidated by its
        // parent's paint is painted in the same pass.
        if (each.invalid && pm::IsShowing(each)) WinSendMsg(each.hwnd, WM_PAINT, MPVOID, MPVOID);
    });
    return TRUE;
}
