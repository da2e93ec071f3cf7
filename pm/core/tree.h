// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Walking the window tree: where a window lies, whether it shows and takes
// input, and which top-level window holds its pixels.
#pragma once

#include <functional>

#include "pm/core/session.h"

namespace pm {

bool IsTopLevel(const WindowRecord& w);  // parent is the desktop or the object window
WindowRecord* TopLevelOf(WindowRecord& w);
POINTL OriginInTopLevel(const WindowRecord& w);
POINTL DesktopOrigin(const WindowRecord& w);
bool IsShowing(const WindowRecord& w);       // it and every ancestor visible
bool IsInputEnabled(const WindowRecord& w);  // neither it nor an ancestor disabled
// The window's rectangle cut by every ancestor's, in top-level coordinates.
RECTL VisibleInTopLevel(const WindowRecord& w);
bool IsInSubtree(HWND hwnd, HWND root);  // root itself included
// Visits root and its descendants, parents before children, bottom first.
void ForEachInSubtree(WindowRecord& root, const std::function<void(WindowRecord&)>& visit);
RECTL WholeRect(const WindowRecord& w);  // (0, 0) to (cx, cy)

}  // namespace pm
