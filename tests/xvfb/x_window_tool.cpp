// What the real-window test needs of the X server beyond xdotool:
//
//   x_window_tool close WINDOW    the window's close button (WM_DELETE_WINDOW),
//                                 as a window manager sends it; bare Xvfb has none
//   x_window_tool numlock on|off  sets the NumLock state of the keyboard
//   x_window_tool numlock         prints "on" or "off"
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: x_window_tool close WINDOW | numlock [on|off]\n");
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
    else
        status = Usage();
    XCloseDisplay(display);
    return status;
}
