// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What the real-window test needs of the X server beyond xdotool:
//
//   x_window_tool close WINDOW    the window's close button (WM_DELETE_WINDOW),
//                                 as a window manager sends it; bare Xvfb has none
//   x_window_tool numlock on|off  sets the NumLock state of the keyboard
//   x_window_tool numlock         prints "on" or "off"
//   x_window_tool panel HEIGHT    a panel along the screen's bottom edge that
//                                 the window manager keeps windows off, until
//                                 killed; prints "panel" once it is mapped
//   x_window_tool cover           a window over the whole screen, above every
//                                 other, until killed; prints "cover" once mapped
//   x_window_tool hold-maps       takes the map requests of every window, as a
//                                 window manager does, and never grants one,
//                                 until killed; prints "holding" once it has
//                                 them, then the id of each window held
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: x_window_tool close WINDOW | numlock [on|off] | panel HEIGHT | cover | "
                 "hold-maps\n");
    return 2;
}

int Close(Display* display, const char* id) {
    char* end = nullptr;
    const Window window = std::strtoul(id, &end, 0);
    if (end == id || *end != '\0') return Usage();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    if (!XSendEvent(display, window, False, NoEventMask, &event)) return 1;
    XSync(display, False);
    return 0;
}

int NumLock(Display* display, const char* state) {
    const unsigned mask = XkbKeysymToModifiers(display, XK_Num_Lock);
    if (mask == 0) {
        std::fprintf(stderr, "x_window_tool: no modifier carries NumLock\n");
        return 1;
    }
    if (state == nullptr) {
        XkbStateRec current;
        if (XkbGetState(display, XkbUseCoreKbd, &current) != Success) return 1;
        std::puts((current.locked_mods & mask) ? "on" : "off");
        return 0;
    }
    const bool on = std::strcmp(state, "on") == 0;
    if (!on && std::strcmp(state, "off") != 0) return Usage();
    if (!XkbLockModifiers(display, XkbUseCoreKbd, mask, on ? mask : 0)) return 1;
    XSync(display, False);
    return 0;
}

// Maps the window, says `mapped` once it is, and keeps it until killed.
// A window manager that is still starting can drop a map request it was
// sent before it was ready (openbox does, though it already names itself on
// the root), so the request is made again until the window is mapped.
int MapAndWait(Display* display, Window window, const char* mapped) {
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);  // a window mapped last is on top
    XFlush(display);
    bool isMapped = false;
    for (;;) {
        if (!isMapped && !XPending(display)) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            if (poll(&connection, 1, 500) == 0) {
                XMapWindow(display, window);
                XFlush(display);
                continue;
            }
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify) {
            isMapped = true;
            std::puts(mapped);
            std::fflush(stdout);
        }
    }
}

// A dock window with a strut, as desktop panels declare themselves.
int Panel(Display* display, const char* heightText) {
    const int height = std::atoi(heightText);
    if (height <= 0) return Usage();
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen);
    const int screenHeight = DisplayHeight(display, screen);
    const Window panel =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, screenHeight - height,
                            unsigned(width), unsigned(height), 0, 0, 0x404040);
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, panel, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the start and end of each edge's span
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1};
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(strut),
                    12);
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
    // Placed where it asks, not where the window manager would choose.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = 0;
    hints.y = screenHeight - height;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(display, panel, &hints);
    return MapAndWait(display, panel, "panel");
}

// Out of the window manager's hands (override-redirect): mapped on top, at
// the size asked, and no frame of its own.
int Cover(Display* display) {
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0x303030;
    const Window cover = XCreateWindow(
        display, RootWindow(display, screen), 0, 0, unsigned(DisplayWidth(display, screen)),
        unsigned(DisplayHeight(display, screen)), 0, CopyFromParent, InputOutput, CopyFromParent,
        CWOverrideRedirect | CWBackPixel, &attributes);
    return MapAndWait(display, cover, "cover");
}

// A window manager that has stopped: the requests come to it and stay there.
int HoldMaps(Display* display) {
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
    XSync(display, False);
    std::puts("holding");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            std::printf("0x%lx\n", event.xmaprequest.window);
            std::fflush(stdout);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_window_tool: cannot open the display\n");
        return 1;
    }
    int status;
    if (std::strcmp(argv[1], "close") == 0 && argc == 3)
        status = Close(display, argv[2]);
    else if (std::strcmp(argv[1], "numlock") == 0 && argc <= 3)
        status = NumLock(display, argc == 3 ? argv[2] : nullptr);
    else if (std::strcmp(argv[1], "panel") == 0 && argc == 3)
        status = Panel(display, argv[2]);
    else if (std::strcmp(argv[1], "cover") == 0 && argc == 2)
        status = Cover(display);
    else if (std::strcmp(argv[1], "hold-maps") == 0 && argc == 2)
        status = HoldMaps(display);
    else
        status = Usage();
    XCloseDisplay(display);
    return status;
}
