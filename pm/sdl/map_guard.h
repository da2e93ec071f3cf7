// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// SDL shows a window on X by waiting (Xlib's XIfEvent) until the window
// manager has mapped it. A window manager that holds the map (stopped,
// hung) keeps that wait going, and it returns neither for a signal nor when
// the connection breaks: Xlib then spins on the dead connection at a whole
// core, for ever. While the wait lasts, a guard thread watches the
// connection and the close signals; if either comes, the program ends the
// one way left to it: its last resort (the save), then _exit.
#pragma once

#include <atomic>
#include <thread>

namespace pm {

class MapGuard {
public:
    // connection: the X connection's descriptor; -1 guards nothing.
    explicit MapGuard(int connection);
    ~MapGuard();
    MapGuard(const MapGuard&) = delete;
    MapGuard& operator=(const MapGuard&) = delete;

private:
    void Watch(int connection);

    std::atomic<bool> shown_{false};
    std::thread thread_;
};

}  // namespace pm
