// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Whether another window covers the frame's window entirely, as the X
// server tells it (VisibilityNotify): a covered window shows nothing, so
// nothing need be composed or presented for it, as while it is minimised.
//
// A compositing window manager draws every window off screen and never
// reports one as covered: there the window counts as seen throughout,
// which is only the cost of composing, never a missing picture. Other
// window systems (Wayland) tell nothing of the kind either.
#pragma once

#include <SDL.h>

#include <optional>

namespace pm {

class CoverWatch {
public:
    // Asks the X server to report the window's visibility, beside the
    // events SDL asked for; nothing on other window systems.
    void Watch(SDL_Window* window);

    // For a window-system event about the watched window's visibility:
    // whether it is now entirely covered.
    std::optional<bool> Covered(const SDL_Event& event) const;

private:
    unsigned long window_ = 0;  // the X window, 0 when none is watched
};

}  // namespace pm
