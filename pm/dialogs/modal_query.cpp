// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Which modal window is up, for those who look at the program from outside
// between two waits (the tests, skreel-sim, the game's recorder).
#include "pm/core/session.h"
#include "pm/display.h"
#include "pm/windows/query.h"

namespace pm {

HWND ActiveModal() { return Sess().modal.empty() ? 0 : Sess().modal.back(); }

ULONG DialogResourceId(HWND hwnd) { return WindowResourceId(hwnd); }

}  // namespace pm
