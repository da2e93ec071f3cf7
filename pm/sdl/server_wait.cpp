// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/server_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>

#include "pm/core/close_signals.h"
#include "pm/sdl/lost_connection.h"

namespace pm {
namespace {

// SDL's own wait (the path without an X connection) cannot watch the close
// signals' descriptor, and whether a signal interrupts it depends on the
// window system's library: a sleep there lasts this long at most, so that
// a signal is seen within it. Such a still program wakes ten times a second.
constexpr int kUnwatchedSleepMs = 100;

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
    const int interval = PumpInterval();
    if (now - lastReadMs_ + PumpMayMoveMs(interval) >= uint64_t(interval)) return true;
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

int ServerWait::MsUntilPumpDue() const {
    if (fd_ < 0) return kUnwatchedSleepMs;
    const uint64_t since = SDL_GetTicks64() - lastReadMs_;
    const auto interval = uint64_t(PumpInterval());
    return since >= interval ? 0 : int(interval - since);
}

void ServerWait::Sleep(int timeoutMs) {
    if (fd_ < 0) {
        SDL_WaitEventTimeout(nullptr, std::min(timeoutMs, kUnwatchedSleepMs));
        woke_ = true;
        return;
    }
    // A descriptor of -1 (no signal pipe) is skipped by poll.
    pollfd watched[] = {{fd_, POLLIN, 0}, {CloseSignalDescriptor(), POLLIN, 0}};
    woke_ = poll(watched, 2, timeoutMs) != 0;  // readable, or a signal (EINTR) to look at
    if (!woke_) emptyAtMs_ = SDL_GetTicks64();
}

}  // namespace pm
