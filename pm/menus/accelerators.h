// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A frame's keys before they reach the focus window: first the menu, then
// the frame's accelerator table.
#pragma once

#include "pm/pm.h"

namespace pm {

// Before a WM_CHAR is returned by WinGetMsg for a window inside an enabled
// frame: menu keyboard (F10, Alt, Alt+mnemonic, keys while the menu bar is
// active) and the frame's accelerator table. True when it took the message
// (it may have rewritten it into a WM_COMMAND instead).
bool TranslateFrameKey(HWND frame, QMSG* msg);

}  // namespace pm
