// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Where the frame's picture sits in the SDL window: enlarged by a whole
// number so that pixels stay sharp, and centred, the rest a plain margin.
#pragma once

#include <SDL.h>

#include "pm/display.h"

namespace pm {

struct PictureLayout {
    int scale = 1;
    int left = 0;  // window pixel of the picture's top-left corner
    int top = 0;
    int width = 0;  // the picture in frame pixels
    int height = 0;
};

// The largest whole scale at which the picture fits the window (at least 1).
PictureLayout FitPicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);

// The scale the desktop asks for: the whole-number scale of its session
// (GDK_SCALE, as high-density X11 desktops set it) when there is one, else
// pixels of about the size of a 96 dpi screen's (dpi 0: unknown).
int PreferredScale(float dpi, const char* desktopScale);

// The largest scale up to `preferred` at which the window still fits the
// space the desktop leaves for windows (at least 1).
int FittingScale(int preferred, int pictureWidth, int pictureHeight, int usableWidth,
                 int usableHeight);

// The window manager's decorations around a window's content, in pixels.
struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// What places the desktop's window for the frame.
struct FramePlacement {
    SDL_Rect screen;            // the display, SDL's screen coordinates
    SDL_Rect usable;            // its part that panels leave for windows
    int x = 0, y = 0;           // the frame's lower-left corner, frame pixels from the screen's
    int width = 0, height = 0;  // the window's content in window pixels
    int scale = 1;
    Borders borders;  // the window manager's decorations
};

// Where the window's content goes (its top-left corner, SDL's screen
// coordinates): the decorated window's lower-left corner at the frame's,
// moved as little as needed for all of it, decorations included, to lie in
// the usable area; when it cannot fit, its top-left corner stays in view.
SDL_Point PlaceFrame(const FramePlacement& placement);

// A rectangle of the picture (image rows, top-down) in window pixels.
SDL_Rect WindowRect(const PictureLayout& layout, const ScreenRect& rect);

// A window pixel as a frame pixel with the origin at the lower-left; points
// in the margin lie outside the frame (negative or past its size) so that a
// click there is a click outside every window of the frame.
POINTL FramePoint(const PictureLayout& layout, int windowX, int windowY);

}  // namespace pm
