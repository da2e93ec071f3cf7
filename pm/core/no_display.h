// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What WinInitialize opens when no display was chosen: nothing. The real
// displays are leaves that only the programs that open windows link, and
// such a program chooses its own; without one, the session cannot start.
#pragma once

#include <memory>

#include "pm/display.h"

namespace pm {

std::unique_ptr<Display> MakeNoDisplay();

}  // namespace pm
