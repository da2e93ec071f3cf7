// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/menus/controller.h"

#include <algorithm>

#include "pm/menus/popup.h"
#include "pm/windows/frame.h"

namespace pm::menu {

namespace {

// Keeps the stack of open menu levels in step with the popup windows that show them. Opening a bar
// item or a submenu closes what lies deeper, places a popup from layout rectangles mapped to the
// desktop and pushes a level; closing pops from the innermost outward. Choosing an item closes
// everything and posts its command. Each level points into the tree under root_, so the item
// vectors there must not move while a menu is open.
POINTL ToDesktop(HWND hwnd, LONG x, LONG y) {
    POINTL point{x, y};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &point, 1);
    return point;
}

// The frame's rectangle on the desktop: popups stay inside it, as that is
// all the display shows.
RECTL FrameOnDesktop(HWND bar) {
    const HWND frame = WinQueryWindow(bar, QW_PARENT);
    RECTL rect;
    WinQueryWindowRect(frame, &rect);
    const POINTL origin = ToDesktop(frame, 0, 0);
    return RECTL{origin.x, origin.y, origin.x + rect.xRight, origin.y + rect.yTop};
}

}  // namespace

MenuController::MenuController(HWND bar, const PmMenuTemplate* menu)
    : bar_(bar), root_(BuildMenu(menu)) {}

MenuController::~MenuController() { CloseAll(); }

void MenuController::Repaint() {
    WinInvalidateRect(bar_, nullptr, FALSE);
    for (const OpenMenu& open : open_) WinInvalidateRect(open.window, nullptr, FALSE);
}

void MenuController::Capture(bool on) {
    if (on == captured_) return;
    captured_ = on;
    WinSetCapture(HWND_DESKTOP, on ? bar_ : NULLHANDLE);
}

void MenuController::CloseTo(std::size_t depth) {
    while (open_.size() > depth) {
        const HWND window = open_.back().window;
        // The level leaves open_ before its window goes, so a paint for that window finds its
        // level at or beyond depth() and never reads a stale entry.
        open_.pop_back();
        WinDestroyWindow(window);
    }
    Repaint();
}

void MenuController::CloseAll() {
    CloseTo(0);
    active_ = false;
    barHot_ = -1;
    // Once this is cleared, releasing an Alt that is still held does not activate the bar again.
    altAlone_ = false;
    Capture(false);
    Repaint();
}

void MenuController::ActivateBar(int index) {
    CloseTo(0);
    active_ = true;
    // May be -1 when the bar has no selectable item: the menu is then active with nothing
    // highlighted.
    barHot_ = index;
    Capture(true);
    Repaint();
}

void MenuController::SetHot(std::size_t level, int item) {
    if (level >= open_.size() || open_[level].hot == item) return;
    open_[level].hot = item;
    WinInvalidateRect(open_[level].window, nullptr, FALSE);
}

void MenuController::OpenPopup(MenuNode* node, LONG x, LONG top, LONG besideLeft,
                               bool highlightFirst) {
    const RECTL frame = FrameOnDesktop(bar_);
    const PopupSize size = SizeOfPopup(*node);
    LONG left = x;
    // A popup that would cross the frame's right edge ends at besideLeft instead. With xRight 640,
    // x 600, cx 120 and besideLeft 590, 720 is too far, so left becomes 590 - 120 = 470.
    if (left + size.cx > frame.xRight) left = std::min(besideLeft, frame.xRight) - size.cx;
    left = std::max(left, frame.xLeft);
    const LONG bottom = std::max(top - size.cy, frame.yBottom);
    OpenMenu open;
    open.node = node;
    open.hot = highlightFirst ? NextSelectable(*node, -1, 1) : -1;
    // The level is pushed before its window exists, so a paint during creation can already find
    // it.
    open_.push_back(open);
    open_.back().window = CreatePopup(bar_, open_.size() - 1, left, bottom, size.cx, size.cy);
}

void MenuController::OpenBarItem(int index, bool highlightFirst) {
    ActivateBar(index);
    MenuNode& item = root_.items[std::size_t(index)];
    if (!item.isSubmenu()) return;
    const RECTL rect = BarItemRects(root_, kMenuBarHeight)[std::size_t(index)];
    const POINTL corner = ToDesktop(bar_, rect.xLeft, rect.yBottom);
    OpenPopup(&item, corner.x, corner.y, corner.x + (rect.xRight - rect.xLeft), highlightFirst);
}

void MenuController::OpenNested(std::size_t level, int item, bool highlightFirst) {
    // Level `level` itself stays open; only what is nested below it closes.
    CloseTo(level + 1);
    SetHot(level, item);
    MenuNode& node = open_[level].node->items[std::size_t(item)];
    if (!node.isSubmenu()) return;
    const HWND parent = open_[level].window;
    RECTL parentRect;
    WinQueryWindowRect(parent, &parentRect);
    const RECTL itemRect = PopupItemRects(*open_[level].node)[std::size_t(item)];
    const POINTL origin = ToDesktop(parent, 0, 0);
    // The border offset on top puts the submenu's first row level with the parent item, unless the
    // frame's bottom edge pushes the popup up.
    OpenPopup(&node, origin.x + parentRect.xRight - kPopupBorder,
              origin.y + itemRect.yTop + kPopupBorder, origin.x + kPopupBorder, highlightFirst);
}

void MenuController::Activate(std::size_t level, int item) {
    if (level >= open_.size() || item < 0) return;
    const MenuNode& node = open_[level].node->items[std::size_t(item)];
    if (node.isSubmenu() && node.isSelectable()) {
        OpenNested(level, item, true);
    } else if (node.isChoosable()) {
        Choose(node.id);
    }
}

bool MenuController::Choose(USHORT id) {
    const MenuNode* node = FindItem(root_, id, true);
    if (node == nullptr || !node->isChoosable()) return false;
    // `node` points into root_, not open_, so closing the levels leaves it valid.
    CloseAll();
    const HWND frame = WinQueryWindow(bar_, QW_PARENT);
    WinPostMsg(WinWindowFromID(frame, FID_CLIENT), WM_COMMAND, MPFROMSHORT(id),
               MPFROM2SHORT(CMDSRC_MENU, FALSE));
    return true;
}

}  // namespace pm::menu
