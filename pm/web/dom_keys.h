// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Keyboard input of the browser display: the page's key events, by the
// DOM's names of the physical keys, turned into the key messages of the
// window system, as the desktop's display makes them (pm/sdl/keys.h).
#pragma once

#include <optional>
#include <string_view>

#include "pm/display.h"

namespace pm {

// What the page says of a key besides its name.
struct DomKeyState {
    bool shift = false, ctrl = false, alt = false;
    bool leftAlt = false;  // Alt and not AltGr: types no text of its own
    bool numLock = false;
    bool up = false, repeat = false;
    char32_t character = 0;  // what the key types on the layout, 0 when nothing
};

// Nothing for keys without a scan code of ours.
std::optional<DisplayEvent> TranslateDomKey(std::string_view code, const DomKeyState& state);

// Of the eight ways a key steps the hero, the one nearest to the way from
// `from` to `to` (y grows upward): the DOM name of its key (as the
// keyboard's arrows, Home, PageUp, End, PageDown); nothing when the points
// are one.
std::optional<std::string_view> KeyToward(POINTL from, POINTL to);

}  // namespace pm
