// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The real display of this build: an SDL2 window on the desktop (pm/sdl/),
// a canvas in the browser page (pm/web/). Only the programs that open
// windows link it (pm_real_display) and choose it with pm::UseDisplay.
#pragma once

#include <memory>

#include "pm/display.h"

namespace pm {

std::unique_ptr<Display> MakeRealDisplay();

}  // namespace pm
