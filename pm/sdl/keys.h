// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Keyboard input of the real display: SDL key and text events turned into
// the key messages programs of the window system expect.
#pragma once

#include <SDL.h>

#include <optional>

#include "pm/display.h"

namespace pm {

// One key press or release as WM_CHAR carries it: KC_SCANCODE and the key's
// scan code byte (the Linux input key code) always; KC_VIRTUALKEY with the
// VK_* of keys that have one; KC_CHAR with the character for Space and for a
// character key held with Ctrl or the left Alt (which type no usable text);
// the modifier flags; KC_KEYUP on release; KC_PREVDOWN on auto-repeat.
// Nothing for keys without a scan code of ours (media keys and the like).
std::optional<DisplayEvent> TranslateKey(const SDL_KeyboardEvent& key);

// Delivers each key once: a press that arrived whole as a key event (a
// virtual key or a character) swallows the text SDL types for it right
// after (the keypad's digits with NumLock on, the space); every other
// character comes as text only.
class KeyboardTranslator {
public:
    std::optional<DisplayEvent> Key(const SDL_KeyboardEvent& key);
    std::optional<DisplayEvent> Text(const SDL_TextInputEvent& text);

private:
    bool swallowText_ = false;
};

}  // namespace pm
