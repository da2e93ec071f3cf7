// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// How long the real display's wait may sleep: until the first thing that
// falls due. Input and signals end a sleep by themselves, so a program
// with nothing due sleeps until SDL's own pump is due, and no sooner.
#pragma once

namespace pm {

struct DueTimes {
    int untilPumpMs = 0;   // SDL's own pump
    int untilTickMs = -1;  // the next frame tick; -1: no period-0 timer runs
    bool gamepadPlugged = false;
    long untilDeadlineMs = -1;  // the next timer with a period; -1: none runs
};

// Some of SDL's events (a gamepad plugged in, SDL's own quit request) come
// from SDL itself, not from the X connection, and only when it pumps: it
// pumps this often at least. A second is soon enough to see a pad that was
// just plugged in, and rare enough for a still screen.
constexpr int kPumpAtLeastEveryMs = 1000;
// The pump comes up to this much earlier or later than due when that lets
// it share a wake-up with a tick: then a still program whose ticks slowed
// to one a second wakes once a second, not twice.
constexpr int kPumpMayMoveMs = 250;

// A gamepad's input does not come over the X connection: with one plugged
// in, SDL is asked this often (half a screen frame).
constexpr int kGamepadPollMs = 8;

int SleepTimeoutMs(const DueTimes& due);

}  // namespace pm
