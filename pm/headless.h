// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The headless display: no window, a virtual millisecond clock and calendar
// that move only when told, timer ticks only when told, input injected by
// the caller, and the screen readable as pixels. Tests and skreel-sim drive
// the program through it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pm/display.h"
#include "pm/pm.h"

namespace pm::headless {

// Chooses the headless display for the next WinInitialize and resets it:
// clock and calendar as given, no queued input, no idle handler.
void Use(ULONG clockMs = 0, long long calendarSeconds = 0);
// false for a run whose pictures nobody looks at, such as a check of a
// recorded game, which reads only the game's state: the windows made from
// then on keep where they were drawn but no pixels, so drawing costs little
// and the pictures take no memory, and Screenshot has no pixels. Use sets
// it back to true.
void DrawPixels(bool draw);

void SetClock(ULONG ms);
void AdvanceClock(ULONG ms);  // modulo 2^32
ULONG Clock();
void SetCalendar(long long seconds);

// Called whenever a message loop (the main one or a modal one) has nothing
// to do: no posted message, no paint, no tick queued. It injects input
// through the calls below; returning false says there will be no more.
// Without a handler, or after it returned false, an idle loop with nothing
// to do is a fault: the display then asks the frame to close.
using IdleHandler = std::function<bool()>;
void SetIdleHandler(IdleHandler handler);

// Input, each delivered when the program next waits for input.
void QueueTicks(ULONG count);
void PressKey(USHORT vk);            // a virtual key, key down
void ReleaseKey(USHORT vk);          // its key-up message
void PressChar(uint32_t codepoint);  // a character key, key down
void ReleaseChar(uint32_t codepoint);
void Click(LONG x, LONG y);  // button 1 down and up, frame pixels, y up
void Wheel(LONG x, LONG y, int lines);
void RequestClose();  // the frame's close action
// The frame lost the desktop's focus (the player went to another window)
// and got it back.
void LeaveAndComeBack();
// Whether a signal asked the program to end in this run: what a driver had
// not yet read of its input then is not input that came after the end.
bool EndedBySignal();

// The characters of UTF-8 text, as PressChar takes them; nullopt when the
// text is not well-formed UTF-8.
std::optional<std::vector<uint32_t>> Utf8Characters(std::string_view text);

// Composes what changed on the screen and presents it, as a message loop
// does before it waits; benchmarks time whole frames with it.
void ComposeAndPresent();

// The whole frame as a player would see it: menu bar, client, dialogs and
// open menus over it.
Image Screenshot();
bool SavePng(const Image& image, const std::string& path, std::string* error);

// Message boxes shown so far (caption, text, style).
struct MessageBoxRecord {
    std::string caption;
    std::string text;
    ULONG style = 0;
};
const std::vector<MessageBoxRecord>& MessageBoxes();

// The topmost modal window and a dialog's resource id, as display.h has
// them for every display.
using pm::ActiveModal;
using pm::DialogResourceId;

}  // namespace pm::headless
