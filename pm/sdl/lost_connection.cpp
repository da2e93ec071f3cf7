// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/lost_connection.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <csignal>
#include <cstdio>

namespace pm {

namespace {

volatile std::sig_atomic_t lost = 0;

int OnIoError(::Display*) {
    if (!lost) std::fprintf(stderr, "pmSkreel: the connection to the display is lost; closing\n");
    lost = 1;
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

bool ConnectionLost() { return lost != 0; }

bool TakeConnectionLoss() {
    if (lost != 1) return false;
    lost = 2;  // told once
    return true;
}

}  // namespace pm
