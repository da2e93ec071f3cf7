// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/cover_watch.h"

#include <SDL_syswm.h>

namespace pm {

void CoverWatch::Watch(SDL_Window* window) {
    window_ = 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    ::Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return;
    // SDL's own mask stays: it reads its input and the window's changes by it.
    XSelectInput(display, info.info.x11.window, attributes.your_event_mask | VisibilityChangeMask);
    window_ = info.info.x11.window;
    // SDL hands its X events out only when asked to.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

std::optional<bool> CoverWatch::Covered(const SDL_Event& event) const {
    if (window_ == 0 || event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != VisibilityNotify || x.xvisibility.window != window_) return std::nullopt;
    return x.xvisibility.state == VisibilityFullyObscured;
}

}  // namespace pm
