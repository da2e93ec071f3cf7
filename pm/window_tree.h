// Walking the window tree: where a window lies, whether it shows and takes
// input, and which top-level window holds its pixels.
#pragma once

#include <functional>

#include "pm/session.h"

namespace pm {

bool IsTopLevel(const Window& w);  // parent is the desktop or the object window
Window* TopLevelOf(Window& w);
POINTL OriginInTopLevel(const Window& w);
POINTL DesktopOrigin(const Window& w);
bool IsShowing(const Window& w);       // it and every ancestor visible
bool IsInputEnabled(const Window& w);  // neither it nor an ancestor disabled
// The window's rectangle cut by every ancestor's, in top-level coordinates.
RECTL VisibleInTopLevel(const Window& w);
bool IsInSubtree(HWND hwnd, HWND root);  // root itself included
// Visits root and its descendants, parents before children, bottom first.
void ForEachInSubtree(Window& root, const std::function<void(Window&)>& visit);
RECTL WholeRect(const Window& w);  // (0, 0) to (cx, cy)

}  // namespace pm
