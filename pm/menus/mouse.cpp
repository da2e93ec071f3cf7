// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The menu from the mouse. The bar window holds the capture while the menu
// is active, so every point arrives here in the bar's coordinates: over an
// open menu it highlights (opening submenus), a release over an item chooses
// it, a press on a bar item opens or closes its menu, a press anywhere else
// closes everything.
#include "pm/menus/controller.h"

namespace pm::menu {

bool MenuController::InPopup(std::size_t level, LONG barX, LONG barY) const {
    POINTL point{barX, barY};
    WinMapWindowPoints(bar_, open_[level].window, &point, 1);
    RECTL rect;
    WinQueryWindowRect(open_[level].window, &rect);
    return ctl::Contains(rect, point.x, point.y);
}

int MenuController::HitPopup(std::size_t level, LONG barX, LONG barY) const {
    POINTL point{barX, barY};
    WinMapWindowPoints(bar_, open_[level].window, &point, 1);
    return HitItem(PopupItemRects(*open_[level].node), point.x, point.y);
}

void MenuController::MouseOverPopup(std::size_t level, int item, ULONG msg) {
    if (item < 0) return;
    const MenuNode& node = open_[level].node->items[std::size_t(item)];
    if (msg == WM_BUTTON1UP) {
        if (node.isChoosable()) Choose(node.id);
        return;
    }
    const bool opensShown = level + 1 < open_.size() && open_[level].hot == item;
    if (opensShown) return;
    CloseTo(level + 1);
    SetHot(level, node.isSelectable() ? item : -1);
    if (node.isSubmenu() && node.isSelectable()) OpenNested(level, item, false);
}

void MenuController::MouseOverBar(int item, ULONG msg) {
    const bool shown = !open_.empty() && barHot_ == item;
    if (msg == WM_BUTTON1DOWN) {
        // A press on the title of the menu it opened closes it again; one
        // that the pointer opened by passing over stays open.
        if (item < 0 || (shown && !openedByHover_)) {
            if (active_) CloseAll();
            return;
        }
        if (!shown) OpenBarItem(item, false);
        openedByHover_ = false;
        return;
    }
    if (msg == WM_MOUSEMOVE && !open_.empty() && item >= 0 && !shown) {
        OpenBarItem(item, false);
        openedByHover_ = true;
    }
}

void MenuController::OnMouse(ULONG msg, LONG x, LONG y) {
    if (active_ && !WinIsWindowEnabled(WinQueryWindow(bar_, QW_PARENT))) {
        CloseAll();
        return;
    }
    for (std::size_t level = open_.size(); level-- > 0;) {
        if (InPopup(level, x, y)) return MouseOverPopup(level, HitPopup(level, x, y), msg);
    }
    RECTL barRect;
    WinQueryWindowRect(bar_, &barRect);
    if (ctl::Contains(barRect, x, y)) {
        return MouseOverBar(HitItem(BarItemRects(root_, barRect.yTop), x, y), msg);
    }
    if (msg == WM_BUTTON1DOWN && active_) CloseAll();
}

}  // namespace pm::menu
