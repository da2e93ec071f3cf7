// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A window's data beyond what the program can ask for.
#pragma once

#include "pm/pm.h"

namespace pm {

// The resource id a dialog was made from; WinDlgBox records it.
void SetWindowResourceId(HWND hwnd, ULONG id);
ULONG WindowResourceId(HWND hwnd);

}  // namespace pm
