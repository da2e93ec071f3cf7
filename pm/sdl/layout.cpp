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
