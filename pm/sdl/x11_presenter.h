// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The window's pictures sent to the X server through the window's own
// connection, instead of through SDL's window surface.
//
// SDL waits for the server to answer after every picture it puts (a round
// trip each frame, most of what presenting costs both the program and the
// server). A plain put of the changed area needs no answer: the pixels go
// into the request, so the buffer may be written again at once, and the
// server takes requests in order, so no picture tears or overtakes another.
//
// Only a window of 24-bit true colour held in 32-bit pixels, the layout the
// display composes in, is taken over; any other (or any X error while
// setting up) leaves the window to SDL.
#pragma once

#include <SDL.h>

#include <memory>

namespace pm {

class X11Presenter {
public:
    X11Presenter();
    ~X11Presenter();
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // Takes over the pictures of `window`; false when it cannot, and SDL's
    // window surface stays the way to present.
    bool Attach(SDL_Window* window);
    void Detach();
    bool Attached() const { return target_ != nullptr; }

    // The window's pixels (SDL_PIXELFORMAT_RGB888), kept from picture to
    // picture while the size stays; nullptr when they cannot be made.
    SDL_Surface* Pixels(int width, int height);
    // Sends the rectangle of the pixels to the window (nullptr: all of them).
    void Put(const SDL_Rect* rect);

private:
    struct Target;
    std::unique_ptr<Target> target_;
};

}  // namespace pm
