// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Presses keys in a window through the X server's test extension, as a
// keyboard would, and prints the moment of each press on the steady clock
// (microseconds), the clock the real display's frame log uses.
//
//   key_presser WINDOW COUNT [SEED]
//
// The presses alternate Left and Right, each held 20 ms, with a random gap
// of 40 to 90 ms before it, so that they fall at every point of a frame.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long long NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
        .count();
}

void Send(Display* display, KeyCode key, bool down) {
    XTestFakeKeyEvent(display, key, down ? True : False, CurrentTime);
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: key_presser WINDOW COUNT [SEED]\n", stderr);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int count = std::atoi(argv[2]);
    std::mt19937 random(argc > 3 ? unsigned(std::atoi(argv[3])) : 1u);
    std::uniform_int_distribution<int> gapMs(40, 90);

    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (display == nullptr || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fputs("key_presser: no display with the test extension\n", stderr);
        return 2;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        std::fputs("key_presser: no such window\n", stderr);
        return 2;
    }
    // Without a window manager the keyboard follows the pointer.
    XWarpPointer(display, None, window, 0, 0, 0, 0, attributes.width / 2, attributes.height / 2);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);

    const KeyCode keys[] = {XKeysymToKeycode(display, XK_Left),
                            XKeysymToKeycode(display, XK_Right)};
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(gapMs(random)));
        const KeyCode key = keys[i % 2];
        const long long sent = NowUs();
        Send(display, key, true);
        std::printf("send %lld\n", sent);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Send(display, key, false);
    }
    std::fflush(stdout);
    XCloseDisplay(display);
    return 0;
}
