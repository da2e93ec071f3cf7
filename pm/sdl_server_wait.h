// Waiting for the X server without SDL's own wait, which reads the
// connection twice around every sleep (a handful of system calls, sixty
// times a second while a period-0 timer runs) and cannot be woken by a
// signal. Other window systems (Wayland) fall back to SDL's wait.
#pragma once

#include <SDL.h>

namespace pm {

class ServerWait {
public:
    // Finds the connection of the window's display; until a window exists,
    // or on another window system, waits go through SDL.
    void Attach(SDL_Window* window);
    void Detach() { fd_ = -1; }

    // Sleeps until the server has something to say, a signal arrives or
    // `timeoutMs` passed. SDL's queue must have been pumped first, so that
    // its requests went out and nothing read waits in the client library.
    void Sleep(int timeoutMs) const;

private:
    int fd_ = -1;
};

}  // namespace pm
