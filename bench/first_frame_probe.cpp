// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Starts a program and watches the X server for its window: prints the
// program's process id, the milliseconds from the start until its top-level
// window was mapped and until that window first showed a drawn picture,
// then waits for the program and ends with its exit status.
//
//   first_frame_probe PROGRAM [ARGUMENTS...]
//
// A window counts as drawn once its pixels hold more than one colour: until
// its program draws, a mapped window shows one plain colour (its own
// background, or the black root of a server started with -br).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSmallestWindow = 100;  // toolkits map tiny helper windows too
constexpr auto kGiveUpAfter = std::chrono::seconds(30);

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int IgnoreError(Display*, XErrorEvent*) { return 0; }

bool ChildEnded(pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) == child;
}

// The first large top-level window mapped, or 0 when the program ended or
// the time ran out.
Window AwaitMap(Display* display, pid_t child, Clock::time_point start) {
    const Window root = DefaultRootWindow(display);
    pollfd server{ConnectionNumber(display), POLLIN, 0};
    while (Clock::now() - start < kGiveUpAfter) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.event != root) continue;
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, event.xmap.window, &attributes) != 0 &&
                attributes.width >= kSmallestWindow && attributes.height >= kSmallestWindow) {
                return event.xmap.window;
            }
        }
        if (ChildEnded(child)) return 0;
        poll(&server, 1, 2);
    }
    return 0;
}

bool Drawn(Display* display, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < image->height && !varied; ++y)
        for (int x = 0; x < image->width && !varied; ++x) varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return varied;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: first_frame_probe PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("first_frame_probe: cannot open the display\n", stderr);
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const Window window = AwaitMap(display, child, start);
    if (window == 0) {
        std::fprintf(stderr, "first_frame_probe: %s showed no window\n", argv[1]);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 1;
    }
    const double mapMs = MsSince(start);
    while (!Drawn(display, window) && Clock::now() - start < kGiveUpAfter)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    const double frameMs = MsSince(start);
    std::printf("pid %d window 0x%lx map_ms %.1f frame_ms %.1f\n", int(child), window, mapMs,
                frameMs);
    std::fflush(stdout);
    XCloseDisplay(display);

    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
