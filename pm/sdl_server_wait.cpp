#include "pm/sdl_server_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

namespace pm {
namespace {

// SDL turns SIGINT and SIGTERM into a quit event when it pumps; a signal
// that came just before a sleep is found this late at most.
constexpr uint64_t kSignalCheckMs = 100;

bool Readable(int fd, int timeoutMs) {
    pollfd server{fd, POLLIN, 0};
    return poll(&server, 1, timeoutMs) != 0;  // readable, or a signal (EINTR)
}

}  // namespace

void ServerWait::Attach(SDL_Window* window) {
    Detach();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        display_ = info.info.x11.display;
        fd_ = ConnectionNumber(info.info.x11.display);
    }
}

void ServerWait::Detach() {
    display_ = nullptr;
    fd_ = -1;
    unsent_ = true;
}

bool ServerWait::NeedsRead() const {
    if (fd_ < 0 || woke_ || unsent_) return true;
    // Events the client library took in with a reply are no longer on the
    // connection: only its queue shows them.
    if (QLength(static_cast<::Display*>(display_)) > 0) return true;
    if (SDL_GetTicks64() - lastReadMs_ >= kSignalCheckMs) return true;
    return Readable(fd_, 0);
}

void ServerWait::Read() {
    SDL_PumpEvents();
    woke_ = false;
    unsent_ = false;
    lastReadMs_ = SDL_GetTicks64();
}

void ServerWait::Sleep(int timeoutMs) {
    if (fd_ < 0) {
        SDL_WaitEventTimeout(nullptr, timeoutMs);
        woke_ = true;
        return;
    }
    woke_ = Readable(fd_, timeoutMs);
}

}  // namespace pm
