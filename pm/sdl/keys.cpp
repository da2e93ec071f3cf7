// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/keys.h"

#include <linux/input-event-codes.h>

#include <array>

namespace pm {
namespace {

// SDL scancodes name a key's physical position, so a row holds under every keyboard layout. What a
// character key types depends on the layout and is taken from the keysym or the text event
// instead.
struct KeyEntry {
    SDL_Scancode scancode;
    UCHAR code;  // Linux input key code: the PC scan code for the main block
    USHORT vk;   // 0: a character key
};

// The keypad ring gives its direction whatever NumLock says: the game is
// played with it.
constexpr std::array kKeys{
    KeyEntry{SDL_SCANCODE_ESCAPE, KEY_ESC, VK_ESC},
    KeyEntry{SDL_SCANCODE_1, KEY_1, 0},
    KeyEntry{SDL_SCANCODE_2, KEY_2, 0},
    KeyEntry{SDL_SCANCODE_3, KEY_3, 0},
    KeyEntry{SDL_SCANCODE_4, KEY_4, 0},
    KeyEntry{SDL_SCANCODE_5, KEY_5, 0},
    KeyEntry{SDL_SCANCODE_6, KEY_6, 0},
    KeyEntry{SDL_SCANCODE_7, KEY_7, 0},
    KeyEntry{SDL_SCANCODE_8, KEY_8, 0},
    KeyEntry{SDL_SCANCODE_9, KEY_9, 0},
    KeyEntry{SDL_SCANCODE_0, KEY_0, 0},
    KeyEntry{SDL_SCANCODE_MINUS, KEY_MINUS, 0},
    KeyEntry{SDL_SCANCODE_EQUALS, KEY_EQUAL, 0},
    KeyEntry{SDL_SCANCODE_BACKSPACE, KEY_BACKSPACE, VK_BACKSPACE},
    KeyEntry{SDL_SCANCODE_TAB, KEY_TAB, VK_TAB},
    KeyEntry{SDL_SCANCODE_Q, KEY_Q, 0},
    KeyEntry{SDL_SCANCODE_W, KEY_W, 0},
    KeyEntry{SDL_SCANCODE_E, KEY_E, 0},
    KeyEntry{SDL_SCANCODE_R, KEY_R, 0},
    KeyEntry{SDL_SCANCODE_T, KEY_T, 0},
    KeyEntry{SDL_SCANCODE_Y, KEY_Y, 0},
    KeyEntry{SDL_SCANCODE_U, KEY_U, 0},
    KeyEntry{SDL_SCANCODE_I, KEY_I, 0},
    KeyEntry{SDL_SCANCODE_O, KEY_O, 0},
    KeyEntry{SDL_SCANCODE_P, KEY_P, 0},
    KeyEntry{SDL_SCANCODE_LEFTBRACKET, KEY_LEFTBRACE, 0},
    KeyEntry{SDL_SCANCODE_RIGHTBRACKET, KEY_RIGHTBRACE, 0},
    KeyEntry{SDL_SCANCODE_RETURN, KEY_ENTER, VK_NEWLINE},
    KeyEntry{SDL_SCANCODE_LCTRL, KEY_LEFTCTRL, VK_CTRL},
    KeyEntry{SDL_SCANCODE_A, KEY_A, 0},
    KeyEntry{SDL_SCANCODE_S, KEY_S, 0},
    KeyEntry{SDL_SCANCODE_D, KEY_D, 0},
    KeyEntry{SDL_SCANCODE_F, KEY_F, 0},
    KeyEntry{SDL_SCANCODE_G, KEY_G, 0},
    KeyEntry{SDL_SCANCODE_H, KEY_H, 0},
    KeyEntry{SDL_SCANCODE_J, KEY_J, 0},
    KeyEntry{SDL_SCANCODE_K, KEY_K, 0},
    KeyEntry{SDL_SCANCODE_L, KEY_L, 0},
    KeyEntry{SDL_SCANCODE_SEMICOLON, KEY_SEMICOLON, 0},
    KeyEntry{SDL_SCANCODE_APOSTROPHE, KEY_APOSTROPHE, 0},
    KeyEntry{SDL_SCANCODE_GRAVE, KEY_GRAVE, 0},
    KeyEntry{SDL_SCANCODE_LSHIFT, KEY_LEFTSHIFT, VK_SHIFT},
    KeyEntry{SDL_SCANCODE_BACKSLASH, KEY_BACKSLASH, 0},
    KeyEntry{SDL_SCANCODE_Z, KEY_Z, 0},
    KeyEntry{SDL_SCANCODE_X, KEY_X, 0},
    KeyEntry{SDL_SCANCODE_C, KEY_C, 0},
    KeyEntry{SDL_SCANCODE_V, KEY_V, 0},
    KeyEntry{SDL_SCANCODE_B, KEY_B, 0},
    KeyEntry{SDL_SCANCODE_N, KEY_N, 0},
    KeyEntry{SDL_SCANCODE_M, KEY_M, 0},
    KeyEntry{SDL_SCANCODE_COMMA, KEY_COMMA, 0},
    KeyEntry{SDL_SCANCODE_PERIOD, KEY_DOT, 0},
    KeyEntry{SDL_SCANCODE_SLASH, KEY_SLASH, 0},
    KeyEntry{SDL_SCANCODE_RSHIFT, KEY_RIGHTSHIFT, VK_SHIFT},
    KeyEntry{SDL_SCANCODE_KP_MULTIPLY, KEY_KPASTERISK, 0},
    KeyEntry{SDL_SCANCODE_LALT, KEY_LEFTALT, VK_ALT},
    KeyEntry{SDL_SCANCODE_SPACE, KEY_SPACE, VK_SPACE},
    KeyEntry{SDL_SCANCODE_CAPSLOCK, KEY_CAPSLOCK, 0},
    KeyEntry{SDL_SCANCODE_F1, KEY_F1, VK_F1},
    KeyEntry{SDL_SCANCODE_F2, KEY_F2, VK_F1 + 1},
    KeyEntry{SDL_SCANCODE_F3, KEY_F3, VK_F1 + 2},
    KeyEntry{SDL_SCANCODE_F4, KEY_F4, VK_F1 + 3},
    KeyEntry{SDL_SCANCODE_F5, KEY_F5, VK_F1 + 4},
    KeyEntry{SDL_SCANCODE_F6, KEY_F6, VK_F1 + 5},
    KeyEntry{SDL_SCANCODE_F7, KEY_F7, VK_F1 + 6},
    KeyEntry{SDL_SCANCODE_F8, KEY_F8, VK_F1 + 7},
    KeyEntry{SDL_SCANCODE_F9, KEY_F9, VK_F1 + 8},
    KeyEntry{SDL_SCANCODE_F10, KEY_F10, VK_F10},
    KeyEntry{SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUMLOCK, 0},
    KeyEntry{SDL_SCANCODE_SCROLLLOCK, KEY_SCROLLLOCK, 0},
    KeyEntry{SDL_SCANCODE_KP_7, KEY_KP7, VK_HOME},
    KeyEntry{SDL_SCANCODE_KP_8, KEY_KP8, VK_UP},
    KeyEntry{SDL_SCANCODE_KP_9, KEY_KP9, VK_PAGEUP},
    KeyEntry{SDL_SCANCODE_KP_MINUS, KEY_KPMINUS, 0},
    KeyEntry{SDL_SCANCODE_KP_4, KEY_KP4, VK_LEFT},
    KeyEntry{SDL_SCANCODE_KP_5, KEY_KP5, 0},
    KeyEntry{SDL_SCANCODE_KP_6, KEY_KP6, VK_RIGHT},
    KeyEntry{SDL_SCANCODE_KP_PLUS, KEY_KPPLUS, 0},
    KeyEntry{SDL_SCANCODE_KP_1, KEY_KP1, VK_END},
    KeyEntry{SDL_SCANCODE_KP_2, KEY_KP2, VK_DOWN},
    KeyEntry{SDL_SCANCODE_KP_3, KEY_KP3, VK_PAGEDOWN},
    KeyEntry{SDL_SCANCODE_KP_0, KEY_KP0, 0},
    KeyEntry{SDL_SCANCODE_KP_PERIOD, KEY_KPDOT, 0},
    KeyEntry{SDL_SCANCODE_NONUSBACKSLASH, KEY_102ND, 0},
    KeyEntry{SDL_SCANCODE_F11, KEY_F11, 0},
    KeyEntry{SDL_SCANCODE_F12, KEY_F12, 0},
    KeyEntry{SDL_SCANCODE_KP_ENTER, KEY_KPENTER, VK_ENTER},
    KeyEntry{SDL_SCANCODE_RCTRL, KEY_RIGHTCTRL, VK_CTRL},
    KeyEntry{SDL_SCANCODE_KP_DIVIDE, KEY_KPSLASH, 0},
    KeyEntry{SDL_SCANCODE_PRINTSCREEN, KEY_SYSRQ, 0},
    KeyEntry{SDL_SCANCODE_RALT, KEY_RIGHTALT, VK_ALT},
    KeyEntry{SDL_SCANCODE_HOME, KEY_HOME, VK_HOME},
    KeyEntry{SDL_SCANCODE_UP, KEY_UP, VK_UP},
    KeyEntry{SDL_SCANCODE_PAGEUP, KEY_PAGEUP, VK_PAGEUP},
    KeyEntry{SDL_SCANCODE_LEFT, KEY_LEFT, VK_LEFT},
    KeyEntry{SDL_SCANCODE_RIGHT, KEY_RIGHT, VK_RIGHT},
    KeyEntry{SDL_SCANCODE_END, KEY_END, VK_END},
    KeyEntry{SDL_SCANCODE_DOWN, KEY_DOWN, VK_DOWN},
    KeyEntry{SDL_SCANCODE_PAGEDOWN, KEY_PAGEDOWN, VK_PAGEDOWN},
    KeyEntry{SDL_SCANCODE_INSERT, KEY_INSERT, VK_INSERT},
    KeyEntry{SDL_SCANCODE_DELETE, KEY_DELETE, VK_DELETE},
    KeyEntry{SDL_SCANCODE_PAUSE, KEY_PAUSE, 0},
    KeyEntry{SDL_SCANCODE_LGUI, KEY_LEFTMETA, 0},
    KeyEntry{SDL_SCANCODE_RGUI, KEY_RIGHTMETA, 0},
    KeyEntry{SDL_SCANCODE_APPLICATION, KEY_COMPOSE, 0},
};

// Returns a row of the static table, which stays valid for the whole run, or nullptr for a key the
// table does not list. The search is linear and the first match wins, so a second row for the same
// scancode would never be reached.
const KeyEntry* FindKey(SDL_Scancode scancode) {
    for (const KeyEntry& entry : kKeys) {
        if (entry.scancode == scancode) return &entry;
    }
    return nullptr;
}

// The keypad keys outside the ring edit text when NumLock is off, as the
// keys they stand for.
USHORT VirtualKey(const KeyEntry& entry, const SDL_Keysym& keysym) {
    // Only 0 and the period depend on NumLock; the ring keys have their direction in the table.
    // With NumLock on, both fall through to the table's 0 and count as character keys, so their
    // digit or period arrives as text.
    const bool numLock = (keysym.mod & KMOD_NUM) != 0;
    if (entry.scancode == SDL_SCANCODE_KP_0 && !numLock) return VK_INSERT;
    if (entry.scancode == SDL_SCANCODE_KP_PERIOD && !numLock) return VK_DELETE;
    // Shift+Tab has a virtual key of its own; the event still carries KC_SHIFT as well, from
    // ModifierFlags.
    if (entry.vk == VK_TAB && (keysym.mod & KMOD_SHIFT)) return VK_BACKTAB;
    return entry.vk;
}

// SDL's combined masks cover the left and right keys alike, so the right Alt sets KC_ALT here
// although KeyCharacter does not count it.
USHORT ModifierFlags(Uint16 mod) {
    USHORT flags = 0;
    if (mod & KMOD_SHIFT) flags |= KC_SHIFT;
    if (mod & KMOD_CTRL) flags |= KC_CTRL;
    if (mod & KMOD_ALT) flags |= KC_ALT;
    return flags;
}

// The character a key carries in its key message: the space always, a
// character key only with Ctrl or the left Alt, since those type no text of
// their own (the right Alt is AltGr on many layouts and types real text).
USHORT KeyCharacter(USHORT vk, const SDL_Keysym& keysym) {
    if (vk == VK_SPACE) return ' ';
    // A key with a virtual key is told by that alone; Ctrl+Enter, for example, carries no
    // character.
    if (vk != 0 || !(keysym.mod & (KMOD_CTRL | KMOD_LALT))) return 0;
    // The limits keep the printable ASCII characters after the space. Keys without a character,
    // such as F11 or CapsLock, have SDL key codes far above 0x7E and drop out here, as do letters
    // outside ASCII.
    if (keysym.sym < 0x21 || keysym.sym > 0x7E) return 0;
    // SDL's key code ignores Shift, so Ctrl+Shift+C gives 'c', and only KC_SHIFT tells it from
    // Ctrl+C.
    return USHORT(keysym.sym);
}

}  // namespace

// Keeps no state: the result depends on this one event. Ctrl+C pressed gives KEY_C as scan code,
// vk 0, ch 'c' and the flags KC_SCANCODE, KC_CTRL and KC_CHAR; the same key without Ctrl gives
// KC_SCANCODE alone, and its letter follows as a text event.
std::optional<DisplayEvent> TranslateKey(const SDL_KeyboardEvent& key) {
    const KeyEntry* entry = FindKey(key.keysym.scancode);
    if (entry == nullptr) return std::nullopt;

    DisplayEvent event;
    event.kind = DisplayEvent::Key;
    event.scancode = entry->code;
    event.vk = VirtualKey(*entry, key.keysym);
    // Takes the virtual key just worked out and not the table's, so that a keypad 0 turned into
    // VK_INSERT counts as a virtual key and carries no character.
    event.ch = KeyCharacter(event.vk, key.keysym);
    event.flags = KC_SCANCODE | ModifierFlags(key.keysym.mod);
    // These two flags are set exactly when their field is filled. KeyboardTranslator::Key decides
    // by them whether the text that follows is dropped, so flag and field must stay in step.
    if (event.vk != 0) event.flags |= KC_VIRTUALKEY;
    if (event.ch != 0) event.flags |= KC_CHAR;
    // A first press gets neither flag; a release is never marked as a repeat.
    if (key.state == SDL_RELEASED)
        event.flags |= KC_KEYUP;
    else if (key.repeat)
        event.flags |= KC_PREVDOWN;
    return event;
}

std::optional<DisplayEvent> KeyboardTranslator::Key(const SDL_KeyboardEvent& key) {
    std::optional<DisplayEvent> event = TranslateKey(key);
    // Each press decides afresh, which also clears a mark left by a key that types no text: F1
    // sets it, and pressing A next resets it before the letter's text arrives. Releases leave it
    // alone, because with fast typing an earlier key may come up between a press and its text.
    if (key.state == SDL_PRESSED) {
        // A key the table does not list gives no event, so its text, if it types any, is let
        // through as the only trace of the press.
        swallowText_ = event && (event->flags & (KC_VIRTUALKEY | KC_CHAR)) != 0;
    }
    return event;
}

std::optional<DisplayEvent> KeyboardTranslator::Text(const SDL_TextInputEvent& text) {
    // One mark drops one text event. Holding the space down still delivers each repeat once, as
    // every repeat is a press that sets the mark again before its text.
    if (swallowText_) {
        swallowText_ = false;
        return std::nullopt;
    }
    // Reached for plain characters, and for text that no key press announced. No scan code or key
    // flags are set, since SDL's text event does not say which key it came from.
    DisplayEvent event;
    event.kind = DisplayEvent::Text;
    event.text = text.text;
    return event;
}

}  // namespace pm
