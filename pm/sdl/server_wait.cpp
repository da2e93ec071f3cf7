// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/server_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

#include "pm/sdl/lost_connection.h"

namespace pm {
namespace {

// Some of SDL's events (its quit request among them) come from SDL itself,
// not from the connection, and only when it pumps: it pumps this often at
// least.
constexpr uint64_t kPumpAtLeastEveryMs = 100;

// A look that found the connection empty holds for this long: a frame asks
// several times between two sleeps, and whatever arrives meanwhile ends the
// next sleep at once.
constexpr uint64_t kEmptyHoldsMs = 2;

bool Readable(int fd, int timeoutMs) {
    pollfd server{fd, POLLIN, 0};
    return poll(&server, 1, timeoutMs) != 0;  // readable, or a signal (EINTR) to look at
}

}  // namespace

void ServerWait::Attach(SDL_Window* window) {
    Detach();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) &&
        info.subsystem == SDL_SYSWM_X11) {
        display_ = info.info.x11.display;
        fd_ = ConnectionNumber(info.info.x11.display);
        WatchConnection(display_);
    }
}

void ServerWait::Detach() {
    display_ = nullptr;
    fd_ = -1;
    unsent_ = true;
}

bool ServerWait::NeedsRead() {
    if (fd_ < 0 || woke_ || unsent_) return true;
    // Events the client library took in with a reply are no longer on the
    // connection: only its queue shows them.
    if (QLength(static_cast<::Display*>(display_)) > 0) return true;
    const uint64_t now = SDL_GetTicks64();
    if (now - lastReadMs_ >= kPumpAtLeastEveryMs) return true;
    if (now - emptyAtMs_ < kEmptyHoldsMs) return false;
    if (Readable(fd_, 0)) return true;
    emptyAtMs_ = now;
    return false;
}

void ServerWait::Read() {
    SDL_PumpEvents();
    woke_ = false;
    unsent_ = false;
    lastReadMs_ = SDL_GetTicks64();
    emptyAtMs_ = lastReadMs_;  // SDL read all there was
}

void ServerWait::Sleep(int timeoutMs) {
    if (fd_ < 0) {
        SDL_WaitEventTimeout(nullptr, timeoutMs);
        woke_ = true;
        return;
    }
    woke_ = Readable(fd_, timeoutMs);
    if (!woke_) emptyAtMs_ = SDL_GetTicks64();
}

}  // namespace pm
