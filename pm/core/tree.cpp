// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/core/tree.h"

namespace pm {

// Answers questions about a window by climbing its parent handles through FindWindow, so a parent
// that is gone ends the climb instead of leaving a dangling pointer. The climbs also end at the
// desktop and object windows. Offsets are summed up to the top-level window but without its own
// place, since its surface starts at its corner; DesktopOrigin adds that place.
bool IsTopLevel(const WindowRecord& w) { return IsPseudoWindow(w.parent); }

// Null for the desktop and object windows themselves, and when the chain of parents is broken.
WindowRecord* TopLevelOf(WindowRecord& w) {
    WindowRecord* at = &w;
    while (at && !IsPseudoWindow(at->hwnd) && !IsTopLevel(*at)) at = FindWindow(at->parent);
    return at && !IsPseudoWindow(at->hwnd) ? at : nullptr;
}

POINTL OriginInTopLevel(const WindowRecord& w) {
    POINTL origin{0, 0};
    const WindowRecord* at = &w;
    while (at && !IsTopLevel(*at) && !IsPseudoWindow(at->hwnd)) {
        origin.x += at->x;
        origin.y += at->y;
        at = FindWindow(at->parent);
    }
    return origin;
}

POINTL DesktopOrigin(const WindowRecord& w) {
    POINTL origin = OriginInTopLevel(w);
    // A top-level window's place is counted from the desktop's corner.
    if (WindowRecord* top = TopLevelOf(const_cast<WindowRecord&>(w))) {
        origin.x += top->x;
        origin.y += top->y;
    }
    return origin;
}

bool IsShowing(const WindowRecord& w) {
    for (const WindowRecord* at = &w; at && !IsPseudoWindow(at->hwnd); at = FindWindow(at->parent))
        if (!(at->style & WS_VISIBLE)) return false;
    return true;
}

bool IsInputEnabled(const WindowRecord& w) {
    for (const WindowRecord* at = &w; at && !IsPseudoWindow(at->hwnd); at = FindWindow(at->parent))
        if (at->style & WS_DISABLED) return false;
    return true;
}

RECTL WholeRect(const WindowRecord& w) { return RECTL{0, 0, w.cx, w.cy}; }

RECTL VisibleInTopLevel(const WindowRecord& w) {
    const POINTL origin = OriginInTopLevel(w);
    RECTL visible{origin.x, origin.y, origin.x + w.cx, origin.y + w.cy};
    POINTL at = origin;
    for (const WindowRecord* p = &w; p && !IsTopLevel(*p) && !IsPseudoWindow(p->hwnd);) {
        // Taking off the window's own offset moves `at` to its parent's origin. A 50 x 50 window
        // at (10, 10) in a 40 x 40 parent with margin 2 is cut to (10, 10)-(38, 38). With no
        // overlap the result is inverted, so test it with IsEmpty.
        at.x -= p->x;
        at.y -= p->y;
        p = FindWindow(p->parent);
        if (!p) break;
        const LONG m = p->childMargin;
        visible = Intersect(visible, RECTL{at.x + m, at.y + m, at.x + p->cx - m, at.y + p->cy - m});
    }
    return visible;
}

bool IsInSubtree(HWND hwnd, HWND root) {
    for (WindowRecord* at = FindWindow(hwnd); at; at = FindWindow(at->parent)) {
        // Compared before the stop below, so the desktop or object window can be the root.
        if (at->hwnd == root) return true;
        if (IsPseudoWindow(at->hwnd)) break;
    }
    return false;
}

void ForEachInSubtree(WindowRecord& root, const std::function<void(WindowRecord&)>& visit) {
    // Saved first, because the visit may destroy the window and leave `root` dangling.
    const HWND hwnd = root.hwnd;
    visit(root);
    // A visit may create or destroy windows: walk a copy, skip the gone.
    const WindowRecord* still = FindWindow(hwnd);
    if (!still) return;
    const std::vector<HWND> children = still->children;
    for (HWND child : children)
        if (WindowRecord* c = FindWindow(child)) ForEachInSubtree(*c, visit);
}

}  // namespace pm
