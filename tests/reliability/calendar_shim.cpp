// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Loaded with LD_PRELOAD, makes time() report SKREEL_CALENDAR seconds, so
// that the boards of a run of the real game, which seeds every level from
// the calendar, are known in advance.
#include <dlfcn.h>

#include <cstdlib>
#include <ctime>

extern "C" time_t time(time_t* out) {
    const char* fixed = std::getenv("SKREEL_CALENDAR");
    if (fixed == nullptr)
        return reinterpret_cast<time_t (*)(time_t*)>(dlsym(RTLD_NEXT, "time"))(out);
    const time_t now = time_t(std::strtoll(fixed, nullptr, 10));
    if (out != nullptr) *out = now;
    return now;
}
