#include "pm/sdl_server_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

namespace pm {

void ServerWait::Attach(SDL_Window* window) {
    fd_ = -1;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        fd_ = ConnectionNumber(info.info.x11.display);
    }
}

void ServerWait::Sleep(int timeoutMs) const {
    if (fd_ < 0) {
        SDL_WaitEventTimeout(nullptr, timeoutMs);
        return;
    }
    pollfd server{fd_, POLLIN, 0};
    poll(&server, 1, timeoutMs);  // a signal ends it early too (EINTR)
}

}  // namespace pm
