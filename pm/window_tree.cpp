/*
 * Answers questions about a window by following its parent handles upward through FindWindow,
 * until it meets a top-level window, a pseudo window or a handle that finds nothing. A window's x
 * and y count from its parent, so places are sums along that path. Only ForEachInSubtree goes
 * downward.
 */
#include "pm/window_tree.h"

namespace pm {

bool IsTopLevel(const Window& w) { return IsPseudoWindow(w.parent); }

// Null for a pseudo window itself and when the chain of parents breaks off.
Window* TopLevelOf(Window& w) {
    Window* at = &w;
    while (at && !IsPseudoWindow(at->hwnd) && !IsTopLevel(*at)) at = FindWindow(at->parent);
    return at && !IsPseudoWindow(at->hwnd) ? at : nullptr;
}

// Leaves out the top-level window's own place. A child at (5, 6) in a panel at (10, 20) in a frame
// at (100, 200) gives (15, 26); DesktopOrigin adds the frame's place and gives (115, 226).
POINTL OriginInTopLevel(const Window& w) {
    POINTL origin{0, 0};
    const Window* at = &w;
    while (at && !IsTopLevel(*at) && !IsPseudoWindow(at->hwnd)) {
        origin.x += at->x;
        origin.y += at->y;
        at = FindWindow(at->parent);
    }
    return origin;
}

POINTL DesktopOrigin(const Window& w) {
    POINTL origin = OriginInTopLevel(w);
    // A top-level window's place is counted from the desktop's corner.
    if (Window* top = TopLevelOf(const_cast<Window&>(w))) {
        origin.x += top->x;
        origin.y += top->y;
    }
    return origin;
}

bool IsShowing(const Window& w) {
    for (const Window* at = &w; at && !IsPseudoWindow(at->hwnd); at = FindWindow(at->parent))
        if (!(at->style & WS_VISIBLE)) return false;
    return true;
}

bool IsInputEnabled(const Window& w) {
    for (const Window* at = &w; at && !IsPseudoWindow(at->hwnd); at = FindWindow(at->parent))
        if (at->style & WS_DISABLED) return false;
    return true;
}

RECTL WholeRect(const Window& w) { return RECTL{0, 0, w.cx, w.cy}; }

RECTL VisibleInTopLevel(const Window& w) {
    const POINTL origin = OriginInTopLevel(w);
    RECTL visible{origin.x, origin.y, origin.x + w.cx, origin.y + w.cy};
    POINTL at = origin;
    for (const Window* p = &w; p && !IsTopLevel(*p) && !IsPseudoWindow(p->hwnd);) {
        // Taking off p's own offset turns its origin into its parent's: (15, 26) less (5, 6) is
        // the panel's (10, 20).
        at.x -= p->x;
        at.y -= p->y;
        p = FindWindow(p->parent);
        if (!p) break;
        visible = Intersect(visible, RECTL{at.x, at.y, at.x + p->cx, at.y + p->cy});
    }
    return visible;
}

bool IsInSubtree(HWND hwnd, HWND root) {
    for (Window* at = FindWindow(hwnd); at; at = FindWindow(at->parent)) {
        // Compared before the pseudo window test, so a pseudo window can be the root.
        if (at->hwnd == root) return true;
        if (IsPseudoWindow(at->hwnd)) break;
    }
    return false;
}

void ForEachInSubtree(Window& root, const std::function<void(Window&)>& visit) {
    // Kept because `root` may dangle once the visit has returned.
    const HWND hwnd = root.hwnd;
    visit(root);
    // A visit may create or destroy windows: walk a copy, skip the gone.
    const Window* still = FindWindow(hwnd);
    if (!still) return;
    const std::vector<HWND> children = still->children;
    for (HWND child : children)
        if (Window* c = FindWindow(child)) ForEachInSubtree(*c, visit);
}

}  // namespace pm
