// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace pm {

void NoSessionBusAutolaunch() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        struct stat bus;
        if (stat((std::string(runtime) + "/bus").c_str(), &bus) == 0)
            return;  // found without the variable
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

}  // namespace pm
