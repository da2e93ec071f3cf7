// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/lost_connection.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>

namespace pm {

namespace {

// Set by Xlib's handler on the program's thread or by the guard of a
// window's showing on its own (map_guard.h).
std::atomic<int> lost = 0;

int OnIoError(::Display*) {
    NoteConnectionLoss();
    return 0;
}

// Returning, instead of ending the program as Xlib's own does, leaves the
// connection marked broken: Xlib's calls on it return at once from then on.
void OnIoErrorExit(::Display*, void*) {}

}  // namespace

// Xlib is the one SDL loaded for itself, so that the program does not need
// it where it runs on another window system; one without the exit handler
// (before libX11 1.7) ends the program as it always did.
void WatchConnection(void* display) {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (x11 == nullptr) return;
    using SetHandler = XIOErrorHandler (*)(XIOErrorHandler);
    using SetExitHandler = void (*)(::Display*, XIOErrorExitHandler, void*);
    auto setHandler = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"));
    auto setExitHandler = reinterpret_cast<SetExitHandler>(dlsym(x11, "XSetIOErrorExitHandler"));
    if (setHandler != nullptr && setExitHandler != nullptr) {
        setHandler(OnIoError);
        setExitHandler(static_cast<::Display*>(display), OnIoErrorExit, nullptr);
    }
    dlclose(x11);  // SDL keeps it loaded
}

void NoteConnectionLoss() {
    int never = 0;
    if (lost.compare_exchange_strong(never, 1))
        std::fprintf(stderr, "pmSkreel: the connection to the display is lost; closing\n");
}

bool ConnectionLost() { return lost != 0; }

bool TakeConnectionLoss() {
    int once = 1;
    return lost.compare_exchange_strong(once, 2);  // told once
}

}  // namespace pm
