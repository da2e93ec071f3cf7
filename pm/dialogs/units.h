// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Dialog units to pixels. A unit is 3/2 pixel across and 2 pixels up: with
// the 8 point dialog font (about 13 pixels a line) the game's dialogs keep
// their proportions, every text fits its control and the tallest dialog
// (215 units) fits the 456-pixel main window.
#pragma once

#include "pm/pm.h"

namespace pm::dialog {

// Positions are mapped edge by edge, so that neighbouring controls that
// touch in units touch in pixels.
constexpr LONG UnitsToPixelsX(LONG units) {
    const LONG scaled = units * 3;
    return (scaled >= 0 ? scaled : scaled - 1) / 2;
}
constexpr LONG UnitsToPixelsY(LONG units) { return units * 2; }

struct PixelRect {
    LONG x, y, cx, cy;
};
constexpr PixelRect UnitsToPixels(LONG x, LONG y, LONG cx, LONG cy) {
    return PixelRect{UnitsToPixelsX(x), UnitsToPixelsY(y),
                     UnitsToPixelsX(x + cx) - UnitsToPixelsX(x),
                     UnitsToPixelsY(y + cy) - UnitsToPixelsY(y)};
}

}  // namespace pm::dialog
