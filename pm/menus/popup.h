// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The drop-down menus' windows: their class, and one made for an open level
// of the bar's menu.
#pragma once

#include <cstddef>

#include "pm/pm.h"

namespace pm::menu {

void RegisterPopupClass(HAB hab);
HWND CreatePopup(HWND bar, std::size_t level, LONG x, LONG y, LONG cx, LONG cy);

}  // namespace pm::menu
