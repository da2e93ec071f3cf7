// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/web/touch_targets.h"

#include <algorithm>
#include <cstdint>

#include "pm/core/session.h"
#include "pm/core/tree.h"
#include "pm/menus/bar.h"
#include "pm/windows/compositor.h"

namespace pm {

namespace {

bool IsClass(const WindowRecord& w, PCSZ name) {
    return w.className == reinterpret_cast<const char*>(name);
}

// A rectangle of `w` (its own coordinates) in the frame's pixels.
RECTL InFrame(const WindowRecord& w, const RECTL& r, POINTL frame) {
    // Goes by way of desktop coordinates: with `w` at (120, 80) and the frame at (100, 50), the
    // rectangle (0, 0, 40, 10) becomes (20, 30, 60, 40).
    const POINTL o = DesktopOrigin(w);
    return RECTL{o.x + r.xLeft - frame.x, o.y + r.yBottom - frame.y, o.x + r.xRight - frame.x,
                 o.y + r.yTop - frame.y};
}

void AddDialogTargets(WindowRecord& dialog, POINTL frame, std::vector<RECTL>* targets) {
    ForEachInSubtree(dialog, [&](WindowRecord& w) {
        if ((IsClass(w, WC_BUTTON) || IsClass(w, WC_ENTRYFIELD) || IsClass(w, WC_LISTBOX)) &&
            IsShowing(w) && IsInputEnabled(w))
            targets->push_back(InFrame(w, WholeRect(w), frame));
    });
}

void AddMenuTargets(WindowRecord& base, POINTL frame, std::vector<RECTL>* targets) {
    WindowRecord* bar = nullptr;
    ForEachInSubtree(base, [&](WindowRecord& w) {
        // The walk cannot be stopped early, so the null test keeps the first menu found.
        if (bar == nullptr && IsClass(w, WC_MENU) && IsShowing(w)) bar = &w;
    });
    menu::MenuController* menus = bar != nullptr ? menu::ControllerOf(bar->hwnd) : nullptr;
    if (menus == nullptr) return;
    // The rectangles run parallel to the items: index i means the same item in both.
    const std::vector<RECTL> items = menu::BarItemRects(menus->root(), bar->cy);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (menus->root().items[i].isSelectable())
            targets->push_back(InFrame(*bar, items[i], frame));
    for (std::size_t level = 0; level < menus->depth(); ++level) {
        const menu::OpenMenu& open = menus->level(level);
        const WindowRecord* popup = FindWindow(open.window);
        // A level whose window is gone or that has no node offers no targets.
        if (popup == nullptr || open.node == nullptr) continue;
        const std::vector<RECTL> rects = menu::PopupItemRects(*open.node);
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (open.node->items[i].isSelectable())
                targets->push_back(InFrame(*popup, rects[i], frame));
    }
}

// How far the point lies outside the rectangle (0 inside), squared.
int64_t DistanceSquared(POINTL p, const RECTL& r) {
    // The right and top edges lie outside, hence the + 1: for a span from 10 to 20, x = 19 gives
    // 0, while x = 9 and x = 20 both give 1.
    const int64_t dx = p.x < r.xLeft ? r.xLeft - p.x : p.x >= r.xRight ? p.x - r.xRight + 1 : 0;
    const int64_t dy = p.y < r.yBottom ? r.yBottom - p.y : p.y >= r.yTop ? p.y - r.yTop + 1 : 0;
    return dx * dx + dy * dy;
}

}  // namespace

std::vector<RECTL> TouchTargets() {
    std::vector<RECTL> targets;
    WindowRecord* base = ShownBase();
    if (base == nullptr) return targets;
    const POINTL frame = DesktopOrigin(*base);
    // While any dialog is open the menus give no targets, even if the dialog's window is not
    // found.
    if (!Sess().modal.empty()) {
        if (WindowRecord* dialog = FindWindow(Sess().modal.back()))
            AddDialogTargets(*dialog, frame, &targets);
    } else {
        AddMenuTargets(*base, frame, &targets);
    }
    return targets;
}

POINTL AimTap(POINTL tap, LONG reach, const std::vector<RECTL>& targets) {
    const RECTL* nearest = nullptr;
    // Distances are compared squared, in 64 bits, which spares the root. With a reach of 12 the
    // limit is 144: a target 12 pixels off still counts, one 13 off does not.
    int64_t best = int64_t(reach) * reach;
    for (const RECTL& r : targets) {
        // An empty rectangle has a distance too and could otherwise draw the tap to it.
        if (r.xRight <= r.xLeft || r.yTop <= r.yBottom) continue;
        const int64_t d = DistanceSquared(tap, r);
        // A hit ends the search at once and keeps the exact point, even if an earlier target was
        // close by.
        if (d == 0) return tap;
        // Of two targets equally far away, the later in the list wins.
        if (d <= best) {
            best = d;
            nearest = &r;
        }
    }
    if (nearest == nullptr) return tap;
    return POINTL{(nearest->xLeft + nearest->xRight) / 2, (nearest->yBottom + nearest->yTop) / 2};
}

}  // namespace pm
