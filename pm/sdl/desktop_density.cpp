// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/desktop_density.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

namespace pm {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // Only the end sheds '\r', which is what a line ended by "\r\n" leaves behind after the split
    // at '\n'.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

float XftDpi(std::string_view resources) {
    float dpi = 0;
    while (!resources.empty()) {
        const std::size_t end = resources.find('\n');
        const std::string_view line = resources.substr(0, end);
        // The last line may lack a newline; without this case npos + 1 would wrap to 0 and the
        // loop would take the same text again forever.
        resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi")
            continue;
        // strtof needs a terminated string, which a view into the middle of the resources is not.
        const std::string value(Trimmed(line.substr(colon + 1)));
        char* stop = nullptr;
        // The whole value must be a number: "96dpi" stops at the 'd' and gives 0, replacing even a
        // good value from an earlier line.
        const float parsed = std::strtof(value.c_str(), &stop);
        // The last setting counts, as in the resource database.
        dpi =
            (stop != value.c_str() && *stop == '\0' && parsed >= 1 && parsed <= 10000) ? parsed : 0;
    }
    return dpi;
}

float ServerXftDpi(const char* display) {
    if (display == nullptr) return 0;
    Display* server = XOpenDisplay(display);
    if (server == nullptr) return 0;
    // The string belongs to the connection, so it is parsed before XCloseDisplay.
    const char* resources = XResourceManagerString(server);
    const float dpi = resources != nullptr ? XftDpi(resources) : 0;
    XCloseDisplay(server);
    return dpi;
}

}  // namespace pm
