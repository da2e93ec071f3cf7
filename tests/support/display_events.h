// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Display events as tests hand them to the stand-in or expect them in a
// recording; the fields an event does not name keep their defaults.
#pragma once

#include <string>

#include "pm/display.h"

inline pm::DisplayEvent KeyEvent(USHORT flags, USHORT vk, USHORT ch, UCHAR scancode = 0) {
    pm::DisplayEvent e;
    e.kind = pm::DisplayEvent::Key;
    e.flags = flags;
    e.vk = vk;
    e.ch = ch;
    e.scancode = scancode;
    return e;
}

inline pm::DisplayEvent TextEvent(std::string text) {
    pm::DisplayEvent e;
    e.kind = pm::DisplayEvent::Text;
    e.text = std::move(text);
    return e;
}

// A mouse move, button or wheel event at frame pixels x, y.
inline pm::DisplayEvent PointerEvent(pm::DisplayEvent::Kind kind, LONG x, LONG y, int wheel = 0) {
    pm::DisplayEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.wheel = wheel;
    return e;
}

inline pm::DisplayEvent PlainEvent(pm::DisplayEvent::Kind kind) {
    pm::DisplayEvent e;
    e.kind = kind;
    return e;
}
