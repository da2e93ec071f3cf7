// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#pragma once

#include "pm/menus/controller.h"

namespace pm::menu {

void PaintBar(HWND bar, MenuController& menu);
void PaintPopup(HWND popup, const OpenMenu& open);

}  // namespace pm::menu
