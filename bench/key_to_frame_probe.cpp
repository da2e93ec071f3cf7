// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Key press to drawn frame, seen from outside the program: a second client
// of the X server presses keys in a window through the test extension, as a
// keyboard would, and watches the window's damage. A press's latency is the
// X server's time of the window's first damage after it less the server's
// time of the key press itself, so that neither the program's own report
// nor this client's scheduling is part of the figure. Server times are
// whole milliseconds; beside each, the microseconds this client saw pass
// from sending the press to reading the damage, a finer figure that holds
// its own scheduling too.
//
//   key_to_frame_probe [--watch X,Y,W,H] WINDOW COUNT [SEED]
//
// --watch counts only damage that meets this rectangle of the window, so
// that a clock redrawn every frame elsewhere does not pass for the answer.
// The presses alternate Left and Right, each held 20 ms, with a random gap of
// 40 to 90 ms before it, so that they fall at every point of a frame. For
// each press it prints "send US" (the steady clock in microseconds, the
// clock of the real display's frame log) and then "answer MS US" or
// "unanswered" (no damage within half a second), and last a summary line.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/stats/summary.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

constexpr Ms kHold{20};
constexpr Ms kGiveUp{500};

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

int Usage() {
    std::fputs("usage: key_to_frame_probe [--watch X,Y,W,H] WINDOW COUNT [SEED]\n", stderr);
    return 2;
}

std::optional<Area> ParseArea(const char* text) {
    Area area;
    char end = 0;
    if (std::sscanf(text, "%d,%d,%d,%d%c", &area.x, &area.y, &area.width, &area.height, &end) !=
            4 ||
        area.width <= 0 || area.height <= 0)
        return std::nullopt;
    return area;
}

bool Meets(const Area& watched, const XRectangle& damaged) {
    return damaged.x < watched.x + watched.width && watched.x < damaged.x + damaged.width &&
           damaged.y < watched.y + watched.height && watched.y < damaged.y + damaged.height;
}

long long NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
        .count();
}

class Watcher {
public:
    Watcher(Display* display, int damageEvents, std::optional<Area> watched)
        : display_(display), damageNotify_(damageEvents + XDamageNotify), watched_(watched) {}

    struct Press {
        long long sentUs = 0;
        // Server milliseconds from the press to the first damage after it;
        // nothing when none came in time.
        std::optional<unsigned long> latency;
        long long seenUs = 0;
    };

    Press PressKey(KeyCode key) {
        Drain();
        const long long sentUs = NowUs();
        const Clock::time_point pressed = Clock::now();
        Send(key, true);
        bool released = false;
        std::optional<Time> keyTime;
        std::optional<unsigned long> latency;
        long long seenUs = 0;
        while (!latency && Clock::now() - pressed < kGiveUp) {
            if (!released && Clock::now() - pressed >= kHold) {
                Send(key, false);
                released = true;
            }
            if (XPending(display_) == 0) {
                Wait(released ? pressed + kGiveUp : pressed + kHold);
                continue;
            }
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == KeyPress && event.xkey.keycode == key) {
                keyTime = event.xkey.time;
            } else if (event.type == damageNotify_ && keyTime) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                // Server times are 32-bit milliseconds that wrap; the
                // difference of two close ones is right across the wrap.
                if (!watched_ || Meets(*watched_, damage.area)) {
                    latency = (damage.timestamp - *keyTime) & 0xFFFFFFFFul;
                    seenUs = NowUs() - sentUs;
                }
            }
        }
        if (!released) {
            std::this_thread::sleep_until(pressed + kHold);
            Send(key, false);
        }
        return {sentUs, latency, seenUs};
    }

private:
    void Send(KeyCode key, bool down) {
        XTestFakeKeyEvent(display_, key, down ? True : False, CurrentTime);
        XFlush(display_);
    }

    void Wait(Clock::time_point until) {
        const auto left = std::chrono::duration_cast<Ms>(until - Clock::now()).count();
        pollfd server{ConnectionNumber(display_), POLLIN, 0};
        poll(&server, 1, int(left < 1 ? 1 : left));
    }

    // What the window did before this press answers nothing of it.
    void Drain() {
        XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

    Display* display_;
    int damageNotify_;
    std::optional<Area> watched_;
};

}  // namespace

int main(int argc, char** argv) {
    std::optional<Area> watched;
    int first = 1;
    if (argc > 2 && std::string_view(argv[1]) == "--watch") {
        watched = ParseArea(argv[2]);
        if (!watched) return Usage();
        first = 3;
    }
    if (argc - first < 2) return Usage();
    char* end = nullptr;
    const Window window = std::strtoul(argv[first], &end, 0);
    if (end == argv[first] || *end != '\0') return Usage();
    const int count = std::atoi(argv[first + 1]);
    if (count <= 0) return Usage();
    std::mt19937 random(argc > first + 2 ? unsigned(std::atoi(argv[first + 2])) : 1u);
    std::uniform_int_distribution<int> gapMs(40, 90);

    Display* display = XOpenDisplay(nullptr);
    int testEvents = 0, testErrors = 0, major = 0, minor = 0;
    int damageEvents = 0, damageErrors = 0;
    if (display == nullptr ||
        !XTestQueryExtension(display, &testEvents, &testErrors, &major, &minor) ||
        !XDamageQueryExtension(display, &damageEvents, &damageErrors)) {
        std::fputs("key_to_frame_probe: no display with the test and damage extensions\n", stderr);
        return 2;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        std::fputs("key_to_frame_probe: no such window\n", stderr);
        return 2;
    }
    // Key presses go to the window's own client; this one is told of them
    // too, for the server's time of each.
    XSelectInput(display, window, KeyPressMask);
    XDamageCreate(display, window, XDamageReportRawRectangles);
    // Without a window manager the keyboard follows the pointer.
    XWarpPointer(display, None, window, 0, 0, 0, 0, attributes.width / 2, attributes.height / 2);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);

    Watcher watcher(display, damageEvents, watched);
    const KeyCode keys[] = {XKeysymToKeycode(display, XK_Left),
                            XKeysymToKeycode(display, XK_Right)};
    std::vector<double> answers, seen;
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(Ms(gapMs(random)));
        const Watcher::Press press = watcher.PressKey(keys[i % 2]);
        std::printf("send %lld\n", press.sentUs);
        if (press.latency) {
            std::printf("answer %lu %lld\n", *press.latency, press.seenUs);
            answers.push_back(double(*press.latency));
            seen.push_back(double(press.seenUs) / 1000);
        } else {
            std::puts("unanswered");
        }
    }
    const auto server = bench::Summarise(answers);
    const auto client = bench::Summarise(seen);
    if (server && client)
        std::printf(
            "key to damage: %d presses, %zu answered, median %g ms (%g-%g), 99%% %g ms; "
            "seen by this client %.2f ms (%.2f-%.2f)\n",
            count, server->count, server->median, server->min, server->max, server->p99,
            client->median, client->min, client->max);
    else
        std::printf("key to damage: %d presses, 0 answered\n", count);
    std::fflush(stdout);
    XCloseDisplay(display);
    return 0;
}
