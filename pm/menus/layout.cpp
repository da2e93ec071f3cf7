// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/menus/layout.h"

#include <algorithm>

#include "pm/drawing/font.h"

namespace pm::menu {

namespace {

// Measures labels in the menu font and turns item lists into rectangles that match the items index
// for index. Placement, painting and hit-testing share these functions, so a size changed here
// changes for all of them together.
constexpr LONG kBarLead = 4;     // before the first bar item
constexpr LONG kBarPadding = 8;  // on each side of a bar item's text

}  // namespace

const Font* MenuFont() { return DialogFont(nullptr); }

std::vector<RECTL> BarItemRects(const MenuNode& root, LONG barHeight) {
    std::vector<RECTL> rects;
    LONG x = kBarLead;
    for (const MenuNode& item : root.items) {
        // A 30-pixel label gives a width of 46, so the first item spans 4 to 50 and the next
        // starts at 50.
        const LONG width = TextWidth(MenuFont(), item.label.shown) + 2 * kBarPadding;
        rects.push_back(RECTL{x, 0, x + width, barHeight});
        x += width;
    }
    return rects;
}

PopupSize SizeOfPopup(const MenuNode& menu) {
    LONG textWidth = 0;
    LONG height = 2 * kPopupBorder;
    for (const MenuNode& item : menu.items) {
        textWidth = std::max<LONG>(textWidth, TextWidth(MenuFont(), item.label.shown));
        height += item.isSeparator() ? kSeparatorHeight : kPopupItemHeight;
    }
    return PopupSize{2 * kPopupBorder + kCheckColumn + textWidth + kArrowColumn, height};
}

std::vector<RECTL> PopupItemRects(const MenuNode& menu) {
    const PopupSize size = SizeOfPopup(menu);
    std::vector<RECTL> rects;
    // Rows run down from the top as y grows upward. For item, separator, item the height is 49,
    // and the rows span 28 to 47, 21 to 28 and 2 to 21.
    LONG top = size.cy - kPopupBorder;
    for (const MenuNode& item : menu.items) {
        const LONG height = item.isSeparator() ? kSeparatorHeight : kPopupItemHeight;
        rects.push_back(RECTL{kPopupBorder, top - height, size.cx - kPopupBorder, top});
        top -= height;
    }
    return rects;
}

int HitItem(const std::vector<RECTL>& rects, LONG x, LONG y) {
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (ctl::Contains(rects[i], x, y)) return int(i);
    }
    return -1;
}

}  // namespace pm::menu
