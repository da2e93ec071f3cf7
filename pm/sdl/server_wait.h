// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Reading and waiting for the display server (X or Wayland) with as few
// system calls as possible: SDL asks the server for events several times
// around each of its own waits, sixty times a second while a period-0 timer
// runs, and a signal does not end its wait. Here the server is read only
// when it has something to say, and a sleep watches the server's connection
// and the close signals' descriptor together, so that it ends at once for
// either. Without a connection to watch, SDL's own reading and waiting.
#pragma once

#include <SDL.h>

#include <cstdint>

struct wl_display;

#include "pm/sdl/wait_timeout.h"

namespace pm {

class ServerWait {
public:
    // Finds the X or Wayland connection of the window; until a window
    // exists, or on another window system, every check reads through SDL.
    void Attach(SDL_Window* window);
    void Detach();
    // The X connection's descriptor, -1 without one.
    int Connection() const { return fd_; }

    // True when SDL must pump its events: the server sent something, a
    // signal came, requests wait to go out, or SDL's own pump is due.
    bool NeedsRead();
    void Read();

    // Requests that SDL may have left unsent (title, icon, showing).
    void RequestsQueued() { unsent_ = true; }

    // Input came: SDL is pumped more often for a while (PumpIntervalMs).
    void InputCame() { lastInputMs_ = SDL_GetTicks64(); }
    // The longest sleep before SDL must pump again, and how much longer it
    // may wait to share a wake-up.
    int MsUntilPumpDue() const;
    int PumpMayWaitMs() const { return PumpMayMoveMs(PumpInterval()); }

    // Sleeps until the server has something to say, a signal arrives or
    // `timeoutMs` passed.
    void Sleep(int timeoutMs);

private:
    int PumpInterval() const { return PumpIntervalMs(SDL_GetTicks64() - lastInputMs_); }

    // Events the client library has read but SDL has not yet taken.
    bool EventsQueued() const;

    void* x11_ = nullptr;            // the connection, when the window is on X
    wl_display* wayland_ = nullptr;  // or on Wayland
    int fd_ = -1;
    bool woke_ = false;
    bool unsent_ = true;
    uint64_t lastReadMs_ = 0;
    uint64_t lastInputMs_ = 0;
    uint64_t emptyAtMs_ = 0;  // when the connection was last found empty
};

}  // namespace pm
