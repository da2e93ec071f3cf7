// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Paces the ticks of period-0 timers to the screen's frames: one tick per
// frame at most, and after a stall the next frame starts anew instead of
// delivering the missed ones in a burst.
//
// A picture that stays still needs no frames: once kQuietTicks ticks in a
// row have come and gone with nothing presented and no input, ticks come
// kQuietPeriodMs apart, and each further quiet tick doubles the gap up to
// kSlowestPeriodMs, until a picture is presented or input arrives. Every
// wake-up costs CPU time, and a program whose picture stands still would
// otherwise wake sixty times a second to change nothing.
#pragma once

namespace pm {

class FramePacer {
public:
    explicit FramePacer(double periodMs) : periodMs_(periodMs) {}

    void SetPeriod(double periodMs) { periodMs_ = periodMs; }

    // True when a frame boundary has passed since the last tick taken.
    bool TakeTick(double nowMs);

    // Milliseconds until the next tick may be taken, rounded up, 0 if due.
    int MsUntilNextTick(double nowMs) const;

    // A picture was presented or input arrived: frames at the full rate
    // again, the next one a frame from now at the latest.
    void Activity(double nowMs);

    static constexpr int kQuietTicks = 30;
    static constexpr double kQuietPeriodMs = 100;
    static constexpr double kSlowestPeriodMs = 1000;

private:
    double PeriodNow() const;

    double periodMs_;
    double nextMs_ = 0;
    int quietTicks_ = 0;  // ticks since the last activity
};

// The frame period of a screen with this refresh rate in Hz (0: unknown).
double FramePeriodMs(int refreshRate);

}  // namespace pm
