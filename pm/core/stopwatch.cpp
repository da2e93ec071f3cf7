// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/pm.h"

// Sums finished Start-to-Stop spans in accumulatedMs_; Time adds the span still open.
void TTimer::Start() {
    if (running_) return;
    running_ = true;
    startMs_ = WinGetCurrentTime(0);
}

void TTimer::Stop() {
    if (!running_) return;
    accumulatedMs_ += WinGetCurrentTime(0) - startMs_;
    running_ = false;
}

// Leaves running_ alone: a running watch goes on from zero, a stopped one stays stopped.
void TTimer::Reset() {
    accumulatedMs_ = 0;
    startMs_ = WinGetCurrentTime(0);
}

double TTimer::Time() const {
    ULONG ms = accumulatedMs_;
    if (running_) ms += WinGetCurrentTime(0) - startMs_;
    return ms / 1000.0;
}
