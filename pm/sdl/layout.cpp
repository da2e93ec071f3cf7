// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/layout.h"

#include <algorithm>
#include <cstdlib>

namespace pm {
namespace {

// Division that rounds toward minus infinity, so that the margin left of
// the picture maps to -1 and not to column 0.
int FloorDiv(int value, int divisor) {
    int quotient = value / divisor;
    if (value % divisor != 0 && value < 0) --quotient;
    return quotient;
}

}  // namespace

PictureLayout FitPicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight) {
    PictureLayout layout;
    layout.width = pictureWidth;
    layout.height = pictureHeight;
    if (pictureWidth > 0 && pictureHeight > 0) {
        layout.scale =
            std::max(1, std::min(windowWidth / pictureWidth, windowHeight / pictureHeight));
    }
    layout.left = std::max(0, (windowWidth - pictureWidth * layout.scale) / 2);
    layout.top = std::max(0, (windowHeight - pictureHeight * layout.scale) / 2);
    return layout;
}

int PreferredScale(float dpi, const char* desktopScale) {
    if (desktopScale != nullptr) {
        char* end = nullptr;
        const long scale = std::strtol(desktopScale, &end, 10);
        if (end != desktopScale && *end == '\0' && scale >= 1 && scale <= 8) return int(scale);
    }
    // A quarter step of rounding: 168 dpi and up doubles, 144 dpi does not
    // (a 1.5-times screen shows the picture better small than too large).
    return std::max(1, int(dpi / 96.0f + 0.25f));
}

int FittingScale(int preferred, int pictureWidth, int pictureHeight, int usableWidth,
                 int usableHeight) {
    int scale = std::max(1, preferred);
    while (scale > 1 &&
           (pictureWidth * scale > usableWidth || pictureHeight * scale > usableHeight)) {
        --scale;
    }
    return scale;
}

namespace {

// The start of a span of `size` (with `before` and `after` around it) in
// the span from `low` of `room`, as near `wanted` as fits; the near edge
// wins when it cannot fit.
int Clamp(int wanted, int size, int before, int after, int low, int room) {
    const int highest = low + room - after - size;
    return std::max(low + before, std::min(wanted, highest));
}

}  // namespace

SDL_Point PlaceFrame(const FramePlacement& p) {
    // Frame positions count from the screen's lower-left corner, SDL's from
    // its upper-left.
    const int left = p.screen.x + p.x * p.scale + p.borders.left;
    const int top = p.screen.y + p.screen.h - p.y * p.scale - p.borders.bottom - p.height;
    return SDL_Point{Clamp(left, p.width, p.borders.left, p.borders.right, p.usable.x, p.usable.w),
                     Clamp(top, p.height, p.borders.top, p.borders.bottom, p.usable.y, p.usable.h)};
}

SDL_Rect WindowRect(const PictureLayout& layout, const ScreenRect& rect) {
    return SDL_Rect{layout.left + rect.left * layout.scale, layout.top + rect.top * layout.scale,
                    (rect.right - rect.left) * layout.scale,
                    (rect.bottom - rect.top) * layout.scale};
}

POINTL FramePoint(const PictureLayout& layout, int windowX, int windowY) {
    const int column = FloorDiv(windowX - layout.left, layout.scale);
    const int row = FloorDiv(windowY - layout.top, layout.scale);
    return POINTL{column, layout.height - 1 - row};
}

}  // namespace pm
