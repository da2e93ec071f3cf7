// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The real display's record of when keys come in and pictures go out, for
// measuring key-to-frame latency (bench/compare.sh): with the environment
// variable PMSKREEL_FRAME_LOG naming a file, one line per key press read
// from the X server and per picture presented, each stamped with the steady
// clock in microseconds. Without the variable it does nothing.
#pragma once

#include <cstdio>

#include "pm/display.h"

namespace pm {

class FrameLog {
public:
    FrameLog();
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void KeyPressed();
    // After the picture reached the X server.
    void Presented(const ScreenRect& rect);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace pm
