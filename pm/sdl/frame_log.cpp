// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/frame_log.h"

#include <chrono>
#include <cstdlib>

namespace pm {
namespace {

long long NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

FrameLog::FrameLog() {
    const char* path = std::getenv("PMSKREEL_FRAME_LOG");
    if (path == nullptr || *path == '\0') return;
    file_ = std::fopen(path, "w");
    // Line by line, so that a program that is killed leaves its record.
    if (file_ != nullptr) std::setvbuf(file_, nullptr, _IOLBF, 0);
}

FrameLog::~FrameLog() {
    if (file_ != nullptr) std::fclose(file_);
}

void FrameLog::KeyPressed() {
    if (file_ != nullptr) std::fprintf(file_, "key %lld\n", NowUs());
}

void FrameLog::Presented(const ScreenRect& rect) {
    if (file_ != nullptr)
        std::fprintf(file_, "present %lld %d %d %d %d\n", NowUs(), rect.left, rect.top,
                     rect.right - rect.left, rect.bottom - rect.top);
}

}  // namespace pm
