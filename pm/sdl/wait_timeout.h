// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// How long the real display's wait may sleep: until the first thing that
// falls due. Input and signals end a sleep by themselves, so a program
// with nothing due sleeps until SDL's own pump is due, and no sooner.
#pragma once

namespace pm {

struct DueTimes {
    int untilPumpMs = 0;  // SDL's own pump
    int pumpMayWaitMs = 0;
    int untilTickMs = -1;  // the next frame tick; -1: no period-0 timer runs
    bool gamepadPlugged = false;
    long untilDeadlineMs = -1;  // the next timer with a period; -1: none runs
};

// Some of SDL's events (a gamepad plugged in, an input method's text, SDL's
// own quit request) come from SDL itself, not from the X connection, and
// only when it pumps: it pumps this often at least, given how long ago the
// last input came. While the player is at it, soon; once nothing has come
// for a while, once a second, soon enough to see a pad just plugged in and
// rare enough for a still screen.
int PumpIntervalMs(unsigned long long msSinceInput);
// The pump comes up to a quarter of its interval earlier or later than due
// when that lets it share a wake-up with a tick: then a still program whose
// ticks slowed to one a second wakes once a second, not twice.
inline int PumpMayMoveMs(int intervalMs) { return intervalMs / 4; }

// A gamepad's input does not come over the X connection: with one plugged
// in, SDL is asked this often (half a screen frame).
constexpr int kGamepadPollMs = 8;

int SleepTimeoutMs(const DueTimes& due);

}  // namespace pm
