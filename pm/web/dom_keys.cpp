// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/web/dom_keys.h"

#include <array>
#include <cmath>
#include <numbers>

namespace pm {
namespace {

// One physical key. Several rows share a `vk` (Numpad7 and Home, both Shifts), but no two share a
// scan code, so that is what tells them apart in the event.
struct KeyEntry {
    std::string_view code;  // KeyboardEvent.code
    UCHAR scancode;         // Linux input key code: the PC scan code for the main block
    // Keys such as CapsLock, NumLock and F11 have 0 too; their events go out without
    // KC_VIRTUALKEY.
    USHORT vk;              // 0: a character key
};

// The keypad ring gives its direction whatever NumLock says: the game is
// played with it.
constexpr std::array kKeys{
    KeyEntry{"Escape", 1, VK_ESC},
    KeyEntry{"Digit1", 2, 0},
    KeyEntry{"Digit2", 3, 0},
    KeyEntry{"Digit3", 4, 0},
    KeyEntry{"Digit4", 5, 0},
    KeyEntry{"Digit5", 6, 0},
    KeyEntry{"Digit6", 7, 0},
    KeyEntry{"Digit7", 8, 0},
    KeyEntry{"Digit8", 9, 0},
    KeyEntry{"Digit9", 10, 0},
    KeyEntry{"Digit0", 11, 0},
    KeyEntry{"Minus", 12, 0},
    KeyEntry{"Equal", 13, 0},
    KeyEntry{"Backspace", 14, VK_BACKSPACE},
    KeyEntry{"Tab", 15, VK_TAB},
    KeyEntry{"KeyQ", 16, 0},
    KeyEntry{"KeyW", 17, 0},
    KeyEntry{"KeyE", 18, 0},
    KeyEntry{"KeyR", 19, 0},
    KeyEntry{"KeyT", 20, 0},
    KeyEntry{"KeyY", 21, 0},
    KeyEntry{"KeyU", 22, 0},
    KeyEntry{"KeyI", 23, 0},
    KeyEntry{"KeyO", 24, 0},
    KeyEntry{"KeyP", 25, 0},
    KeyEntry{"BracketLeft", 26, 0},
    KeyEntry{"BracketRight", 27, 0},
    KeyEntry{"Enter", 28, VK_NEWLINE},
    KeyEntry{"ControlLeft", 29, VK_CTRL},
    KeyEntry{"KeyA", 30, 0},
    KeyEntry{"KeyS", 31, 0},
    KeyEntry{"KeyD", 32, 0},
    KeyEntry{"KeyF", 33, 0},
    KeyEntry{"KeyG", 34, 0},
    KeyEntry{"KeyH", 35, 0},
    KeyEntry{"KeyJ", 36, 0},
    KeyEntry{"KeyK", 37, 0},
    KeyEntry{"KeyL", 38, 0},
    KeyEntry{"Semicolon", 39, 0},
    KeyEntry{"Quote", 40, 0},
    KeyEntry{"Backquote", 41, 0},
    KeyEntry{"ShiftLeft", 42, VK_SHIFT},
    KeyEntry{"Backslash", 43, 0},
    KeyEntry{"KeyZ", 44, 0},
    KeyEntry{"KeyX", 45, 0},
    KeyEntry{"KeyC", 46, 0},
    KeyEntry{"KeyV", 47, 0},
    KeyEntry{"KeyB", 48, 0},
    KeyEntry{"KeyN", 49, 0},
    KeyEntry{"KeyM", 50, 0},
    KeyEntry{"Comma", 51, 0},
    KeyEntry{"Period", 52, 0},
    KeyEntry{"Slash", 53, 0},
    KeyEntry{"ShiftRight", 54, VK_SHIFT},
    KeyEntry{"NumpadMultiply", 55, 0},
    KeyEntry{"AltLeft", 56, VK_ALT},
    KeyEntry{"Space", 57, VK_SPACE},
    KeyEntry{"CapsLock", 58, 0},
    KeyEntry{"F1", 59, VK_F1},
    KeyEntry{"F2", 60, VK_F1 + 1},
    KeyEntry{"F3", 61, VK_F1 + 2},
    KeyEntry{"F4", 62, VK_F1 + 3},
    KeyEntry{"F5", 63, VK_F1 + 4},
    KeyEntry{"F6", 64, VK_F1 + 5},
    KeyEntry{"F7", 65, VK_F1 + 6},
    KeyEntry{"F8", 66, VK_F1 + 7},
    KeyEntry{"F9", 67, VK_F1 + 8},
    KeyEntry{"F10", 68, VK_F10},
    KeyEntry{"NumLock", 69, 0},
    KeyEntry{"ScrollLock", 70, 0},
    KeyEntry{"Numpad7", 71, VK_HOME},
    KeyEntry{"Numpad8", 72, VK_UP},
    KeyEntry{"Numpad9", 73, VK_PAGEUP},
    KeyEntry{"NumpadSubtract", 74, 0},
    KeyEntry{"Numpad4", 75, VK_LEFT},
    KeyEntry{"Numpad5", 76, 0},
    KeyEntry{"Numpad6", 77, VK_RIGHT},
    KeyEntry{"NumpadAdd", 78, 0},
    KeyEntry{"Numpad1", 79, VK_END},
    KeyEntry{"Numpad2", 80, VK_DOWN},
    KeyEntry{"Numpad3", 81, VK_PAGEDOWN},
    KeyEntry{"Numpad0", 82, 0},
    KeyEntry{"NumpadDecimal", 83, 0},
    KeyEntry{"IntlBackslash", 86, 0},
    KeyEntry{"F11", 87, 0},
    KeyEntry{"F12", 88, 0},
    KeyEntry{"NumpadEnter", 96, VK_ENTER},
    KeyEntry{"ControlRight", 97, VK_CTRL},
    KeyEntry{"NumpadDivide", 98, 0},
    KeyEntry{"PrintScreen", 99, 0},
    KeyEntry{"AltRight", 100, VK_ALT},
    KeyEntry{"Home", 102, VK_HOME},
    KeyEntry{"ArrowUp", 103, VK_UP},
    KeyEntry{"PageUp", 104, VK_PAGEUP},
    KeyEntry{"ArrowLeft", 105, VK_LEFT},
    KeyEntry{"ArrowRight", 106, VK_RIGHT},
    KeyEntry{"End", 107, VK_END},
    KeyEntry{"ArrowDown", 108, VK_DOWN},
    KeyEntry{"PageDown", 109, VK_PAGEDOWN},
    KeyEntry{"Insert", 110, VK_INSERT},
    KeyEntry{"Delete", 111, VK_DELETE},
    KeyEntry{"Pause", 119, 0},
    KeyEntry{"MetaLeft", 125, 0},
    KeyEntry{"MetaRight", 126, 0},
    KeyEntry{"ContextMenu", 127, 0},
};

// A plain search for the exact, case-sensitive name. The pointer is into the constant table, so it
// stays good for the whole run; nullptr means the key is not in it.
const KeyEntry* FindKey(std::string_view code) {
    for (const KeyEntry& entry : kKeys)
        if (entry.code == code) return &entry;
    return nullptr;
}

// The keypad keys outside the ring edit text when NumLock is off, as the
// keys they stand for.
USHORT VirtualKey(const KeyEntry& entry, const DomKeyState& state) {
    // With NumLock on, these two fall through to the table's 0 and are handled like character
    // keys.
    if (entry.code == "Numpad0" && !state.numLock) return VK_INSERT;
    if (entry.code == "NumpadDecimal" && !state.numLock) return VK_DELETE;
    if (entry.vk == VK_TAB && state.shift) return VK_BACKTAB;
    return entry.vk;
}

// The character a key carries in its key message: the space always, a
// character key only with Ctrl or the left Alt, since those type no text of
// their own.
USHORT KeyCharacter(USHORT vk, const DomKeyState& state) {
    // Tested before the line below, which gives 0 for every key with a `vk`, the space among them.
    if (vk == VK_SPACE) return ' ';
    // Only the left Alt counts here, though KC_ALT follows `state.alt`: the right one is AltGr on
    // many layouts and types text.
    if (vk != 0 || !(state.ctrl || state.leftAlt)) return 0;
    // Printable ASCII past the space, '!' to '~'. Anything else, such as 0xE9, gives 0, and the
    // event then goes without KC_CHAR.
    if (state.character < 0x21 || state.character > 0x7E) return 0;
    return USHORT(state.character);
}

}  // namespace

// Builds the event from the table row and the modifiers; a code outside the table gives no event.
// Ctrl with KeyC and the character 'c' gives scan code 46, `vk` 0, `ch` 'c' and the flags
// KC_SCANCODE, KC_CTRL and KC_CHAR.
std::optional<DisplayEvent> TranslateDomKey(std::string_view code, const DomKeyState& state) {
    const KeyEntry* entry = FindKey(code);
    if (entry == nullptr) return std::nullopt;
    DisplayEvent event;
    event.kind = DisplayEvent::Key;
    event.scancode = entry->scancode;
    // The order matters: the character depends on the final `vk`, and the flags below on both.
    event.vk = VirtualKey(*entry, state);
    event.ch = KeyCharacter(event.vk, state);
    event.flags = KC_SCANCODE;
    if (state.shift) event.flags |= KC_SHIFT;
    if (state.ctrl) event.flags |= KC_CTRL;
    if (state.alt) event.flags |= KC_ALT;
    if (event.vk != 0) event.flags |= KC_VIRTUALKEY;
    if (event.ch != 0) event.flags |= KC_CHAR;
    // A release takes precedence, so `repeat` counts only for a press.
    if (state.up)
        event.flags |= KC_KEYUP;
    else if (state.repeat)
        event.flags |= KC_PREVDOWN;
    return event;
}

// The result is a code from the key table, so it can be passed to TranslateDomKey. Y grows upward
// here: from (0,0) to (0,5) is ArrowUp.
std::optional<std::string_view> KeyToward(POINTL from, POINTL to) {
    // Widened before subtracting, since the difference of two far-apart coordinates may not fit
    // their own type.
    const double dx = double(to.x) - double(from.x);
    const double dy = double(to.y) - double(from.y);
    // Without this, equal points would give the angle 0 and so ArrowRight.
    if (dx == 0 && dy == 0) return std::nullopt;
    // Counterclockwise from the right, an eighth of a turn each.
    static constexpr std::string_view kWays[] = {"ArrowRight", "PageUp", "ArrowUp",   "Home",
                                                 "ArrowLeft",  "End",    "ArrowDown", "PageDown"};
    // Rounding centres each way on its direction, 22.5 degrees to either side: (10,3) lies at
    // about 17 degrees and gives 0, ArrowRight; (10,5) at about 27 gives 1, PageUp.
    const int eighth = int(std::lround(std::atan2(dy, dx) / (std::numbers::pi / 4)));
    // `eighth` runs from -4 to 4, and adding 8 keeps the index from going negative: straight down
    // is -2, which becomes 6, ArrowDown. Both -4 and 4 end at 4, ArrowLeft.
    return kWays[(eighth + 8) % 8];
}

}  // namespace pm
