// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A recorded game is a list of batches. A batch is what the display gave
// the program between two of its waits: the clock at which the wait ended,
// the calendar second the program read meanwhile (a level set-up reads it),
// the input that came, and whether a frame tick was due. The program's
// clock holds still within a batch except for its own sleeps, which move it
// by exactly what was asked; so the batches alone decide the whole game.
//
// The body of a replay file, after its header, one line each:
//
//   t CHARS        a run of batches that hold only a frame tick; each
//                  character is one batch, its clock that many ms after the
//                  previous batch's: '!' is 0, '"' 1, ... '~' 93
//   b DELTA        a batch whose clock is DELTA ms (decimal, 0 to
//                  4294967295, modulo 2^32) after the previous batch's; the
//                  lines below it, up to the next `b` or `t`, belong to it
//   c SECONDS      the calendar second read in this batch (decimal, signed)
//   k F V C S      a key: flags, virtual key, character, scan code (hex)
//   x TEXT         text typed: the rest of the line, UTF-8, at least one
//                  character
//   m X Y          the mouse moved (frame pixels, lower-left origin)
//   d X Y          button 1 went down
//   u X Y          button 1 came up
//   w X Y LINES    the wheel turned (positive: away from the user)
//   q              the frame's close action
//   f 0, f 1       the frame lost the desktop's focus, got it back
//   tick           a frame tick is due after this batch's input
//
// The first batch's clock is relative to the start clock of the header.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pm/display.h"

struct ReplayBatch {
    std::uint32_t clockDelta = 0;  // ms after the previous batch's clock
    std::optional<long long> calendar;
    // Key, Text, MouseMove, MouseDown, MouseUp, Wheel, Close, FocusLost
    // and FocusGained only.
    std::vector<pm::DisplayEvent> events;
    bool tick = false;
};

// The smallest and largest delta a `t` character holds.
constexpr char kTickRunFirst = '!';
constexpr char kTickRunLast = '~';
