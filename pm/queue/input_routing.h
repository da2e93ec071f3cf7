// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Turns what the display brings in into posted messages for the windows
// that take it: keys to the focus (the window that has it when the key is
// read), mouse to the capture or the window under the pointer, the close
// action to the close flow.
#pragma once

#include "pm/pm.h"

namespace pm {

void PumpDisplayEvents();

// The window that keyboard input goes to now, or 0 when none takes it.
HWND KeyboardTarget();

}  // namespace pm
