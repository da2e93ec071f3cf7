// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The invalid area of each window and the order in which they are painted.
#pragma once

#include "pm/core/session.h"

namespace pm {

// Adds `rect` (window coordinates) to the window's invalid area, and to
// its descendants' where they overlap it when `children` is set.
void InvalidateArea(WindowRecord& w, const RECTL& rect, bool children);
// The parent's area under a child that moved away or vanished.
void InvalidateUnder(WindowRecord& child);
// The first showing window that is invalid, parents before children.
WindowRecord* NextWindowToPaint();

}  // namespace pm
