// Paces the ticks of period-0 timers to the screen's frames: one tick per
// frame at most, and after a stall the next frame starts anew instead of
// delivering the missed ones in a burst.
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

private:
    double periodMs_;
    double nextMs_ = 0;
};

// The frame period of a screen with this refresh rate in Hz (0: unknown).
double FramePeriodMs(int refreshRate);

}  // namespace pm
