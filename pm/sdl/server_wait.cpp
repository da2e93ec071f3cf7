// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/server_wait.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <wayland-client-core.h>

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
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info)) return;
    if (info.subsystem == SDL_SYSWM_X11) {
        x11_ = info.info.x11.display;
        fd_ = ConnectionNumber(info.info.x11.display);
        WatchConnection(x11_);
    } else if (info.subsystem == SDL_SYSWM_WAYLAND) {
        wayland_ = info.info.wl.display;
        fd_ = wl_display_get_fd(wayland_);
    }
}

void ServerWait::Detach() {
    x11_ = nullptr;
    wayland_ = nullptr;
    fd_ = -1;
    unsent_ = true;
}

// Events the client library took in with a reply (X), or while it waited
// for something else such as the compositor's frame (Wayland), are no longer
// on the connection: only its queue shows them.
bool ServerWait::EventsQueued() const {
    if (x11_ != nullptr) return QLength(static_cast<::Display*>(x11_)) > 0;
    // Wayland agrees to read only when the queue is empty; SDL reads.
    if (wl_display_prepare_read(wayland_) != 0) return true;
    wl_display_cancel_read(wayland_);
    return false;
}

bool ServerWait::NeedsRead() {
    if (fd_ < 0 || woke_ || unsent_) return true;
    if (EventsQueued()) return true;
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
    // Wayland's way to wait on its connection: announce the read (refused
    // while events wait in the queue), send what is unsent, poll, and leave
    // the reading to SDL's pump.
    if (wayland_ != nullptr) {
        if (wl_display_prepare_read(wayland_) != 0) {
            woke_ = true;  // queued already: SDL takes them now
            return;
        }
        wl_display_flush(wayland_);
    }
    // A descriptor of -1 (no signal pipe) is skipped by poll.
    pollfd watched[] = {{fd_, POLLIN, 0}, {CloseSignalDescriptor(), POLLIN, 0}};
    woke_ = poll(watched, 2, timeoutMs) != 0;  // readable, or a signal (EINTR) to look at
    // SDL's pump reads what came.
    if (wayland_ != nullptr) wl_display_cancel_read(wayland_);
    if (!woke_) emptyAtMs_ = SDL_GetTicks64();
}

}  // namespace pm
