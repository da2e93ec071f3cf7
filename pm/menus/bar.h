// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// WC_MENU: the menu bar window, its procedure and the messages it takes
// from the rest of the stand-in.
#pragma once

#include "pm/menus/controller.h"

namespace pm::menu {

void RegisterMenuBarClass(HAB hab);  // WC_MENU
MenuController* ControllerOf(HWND bar);

// To the bar window: mp1 = const QMSG* of a key message; TRUE when taken.
constexpr ULONG kMsgMenuKey = 0x0F10;
// To the bar window: close every open menu (a modal window is opening).
constexpr ULONG kMsgMenuCloseAll = 0x0F11;

}  // namespace pm::menu
