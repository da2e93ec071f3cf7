// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/map_guard.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "pm/core/close_signals.h"
#include "pm/display.h"
#include "pm/sdl/lost_connection.h"

namespace pm {

namespace {

// Often enough that the end comes well within a second.
constexpr int kLookEveryMs = 100;

}  // namespace

MapGuard::MapGuard(int connection) {
    if (connection >= 0) thread_ = std::thread([this, connection] { Watch(connection); });
}

MapGuard::~MapGuard() {
    shown_ = true;
    if (thread_.joinable()) thread_.join();
}

void MapGuard::Watch(int connection) {
    while (!shown_) {
        // Only looked at, never read: the reading is Xlib's. The server's
        // end shows as the peer's hang-up.
        pollfd watched[2] = {{connection, POLLRDHUP, 0}, {CloseSignalDescriptor(), POLLIN, 0}};
        const int ready = poll(watched, watched[1].fd >= 0 ? 2 : 1, kLookEveryMs);
        if (shown_) return;
        const bool hungUp = ready > 0 && (watched[0].revents & (POLLRDHUP | POLLHUP | POLLERR));
        if (hungUp) NoteConnectionLoss();
        if (hungUp || ConnectionLost() || CloseSignalPending()) {
            const int status = RunLastResort();
            std::fflush(nullptr);
            _exit(status);
        }
    }
}

}  // namespace pm
