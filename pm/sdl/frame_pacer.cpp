// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace pm {

bool FramePacer::TakeTick(double nowMs) {
    if (nowMs < nextMs_) return false;
    if (quietTicks_ < kQuietTicks) ++quietTicks_;
    const double period = quietTicks_ == kQuietTicks ? kQuietPeriodMs : periodMs_;
    nextMs_ += period;
    if (nextMs_ <= nowMs) nextMs_ = nowMs + period;
    return true;
}

void FramePacer::Activity(double nowMs) {
    quietTicks_ = 0;
    nextMs_ = std::min(nextMs_, nowMs + periodMs_);
}

int FramePacer::MsUntilNextTick(double nowMs) const {
    if (nowMs >= nextMs_) return 0;
    return int(std::ceil(nextMs_ - nowMs));
}

double FramePeriodMs(int refreshRate) {
    // Unknown rates (virtual screens report 0) and absurd ones run at the
    // common 60 Hz.
    if (refreshRate < 20 || refreshRate > 500) refreshRate = 60;
    return 1000.0 / refreshRate;
}

}  // namespace pm
