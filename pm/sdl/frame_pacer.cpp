// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace pm {
namespace {

// Enough doublings of the quiet period to reach the slowest.
constexpr int kDoublings = 4;

}  // namespace

bool FramePacer::TakeTick(double nowMs) {
    if (nowMs < nextMs_) return false;
    if (quietTicks_ < kQuietTicks + kDoublings) ++quietTicks_;
    const double period = PeriodNow();
    nextMs_ += period;
    if (nextMs_ <= nowMs) nextMs_ = nowMs + period;
    return true;
}

double FramePacer::PeriodNow() const {
    if (quietTicks_ < kQuietTicks) return periodMs_;
    return std::min(kQuietPeriodMs * double(1 << (quietTicks_ - kQuietTicks)), kSlowestPeriodMs);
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
