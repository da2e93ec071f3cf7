// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Where the items of the menu bar and of its drop-down menus lie, in the
// coordinates of the bar window and of each popup window.
#pragma once

#include <vector>

#include "pm/menus/model.h"

namespace pm::menu {

constexpr LONG kPopupBorder = 2;
constexpr LONG kPopupItemHeight = 19;
constexpr LONG kSeparatorHeight = 7;
constexpr LONG kCheckColumn = 20;  // left of the text: the check mark
constexpr LONG kArrowColumn = 20;  // right of the text: the submenu arrow

const Font* MenuFont();

// One rectangle per bar item, left to right from the bar's left edge.
std::vector<RECTL> BarItemRects(const MenuNode& root, LONG barHeight);

struct PopupSize {
    LONG cx = 0;
    LONG cy = 0;
};
PopupSize SizeOfPopup(const MenuNode& menu);
// One rectangle per item, top to bottom (separators included).
std::vector<RECTL> PopupItemRects(const MenuNode& menu);

// The item of `rects` holding the point, or -1.
int HitItem(const std::vector<RECTL>& rects, LONG x, LONG y);

}  // namespace pm::menu
