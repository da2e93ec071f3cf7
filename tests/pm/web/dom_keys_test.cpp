// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/web/dom_keys.h"

#include <gtest/gtest.h>

#include <optional>

#include "pm/sdl/keys.h"

namespace pm {
namespace {

// A key as the page reports it and as SDL reports it on the desktop: both
// displays must give the program the same key message.
struct SameKey {
    // The page's name for the physical key. It describes the same key as scancode and sym below,
    // so the three must agree in every row.
    const char* code;
    // The modifiers, character and press state as the page sees them; {} in the table stands for a
    // plain first press.
    DomKeyState page;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    // SDL's side of the modifiers. A row that sets NumLock, Shift, Ctrl or Alt in page needs the
    // matching KMOD flag here, or the two translations start from different keys.
    Uint16 mod;
    bool pressed = true;
    // Comes last, so a row that sets it must spell out pressed too, as the repeated ArrowLeft
    // does.
    bool repeat = false;
};

// Carries one table row to the parameterized test. The plain TEST cases further down share its
// name but not its class, and the table's cases run under the prefix Keys/PageKeys.
class PageKeys : public testing::TestWithParam<SameKey> {};

// Builds the SDL event for a row, translates both descriptions of the key, and compares the
// results field by field. The desktop translation serves as the reference, so a change there moves
// what the page must give.
TEST_P(PageKeys, GiveTheDesktopsKeyMessage) {
    const SameKey& c = GetParam();
    // Zeroed first, since only some members are set. The event type stays 0, so press and release
    // are told apart by state alone.
    SDL_KeyboardEvent key{};
    key.state = c.pressed ? SDL_PRESSED : SDL_RELEASED;
    key.repeat = c.repeat ? 1 : 0;
    key.keysym.scancode = c.scancode;
    key.keysym.sym = c.sym;
    key.keysym.mod = c.mod;
    const std::optional<DisplayEvent> desktop = TranslateKey(key);
    const std::optional<DisplayEvent> page = TranslateDomKey(c.code, c.page);
    // Both are asserted before use, because reading an empty optional through -> is undefined. It
    // also means that two empty results do not count as agreement.
    ASSERT_TRUE(desktop.has_value());
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->kind, DisplayEvent::Key);
    EXPECT_EQ(page->flags, desktop->flags);
    EXPECT_EQ(page->vk, desktop->vk);
    EXPECT_EQ(page->ch, desktop->ch);
    EXPECT_EQ(page->scancode, desktop->scancode);
}

// This and the helpers below start from a default state and change only what their names say,
// which keeps the table rows short.
DomKeyState NumLock() {
    DomKeyState s;
    s.numLock = true;
    return s;
}
DomKeyState Up() {
    DomKeyState s;
    s.up = true;
    return s;
}
DomKeyState Repeat() {
    DomKeyState s;
    s.repeat = true;
    return s;
}
DomKeyState Shift() {
    DomKeyState s;
    s.shift = true;
    return s;
}
// The page supplies the character along with the modifier, whereas SDL's side of the row has it as
// the keycode in sym.
DomKeyState Ctrl(char32_t c) {
    DomKeyState s;
    s.ctrl = true;
    s.character = c;
    return s;
}
// Sets alt as well as leftAlt: alt says that an Alt key is down, leftAlt which one.
DomKeyState LeftAlt(char32_t c) {
    DomKeyState s;
    s.alt = s.leftAlt = true;
    s.character = c;
    return s;
}
// Alt without leftAlt stands for the right Alt key, paired with KMOD_RALT in the table. There the
// page's character is '@' but SDL's keycode is q, and nothing in the SDL event holds '@'; passing
// the page's character on in ch would make the two messages differ.
DomKeyState AltGr(char32_t c) {
    DomKeyState s;
    s.alt = true;
    s.character = c;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PageKeys,
    testing::Values(
        SameKey{"ArrowUp", {}, SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE},
        SameKey{"ArrowDown", {}, SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE},
        SameKey{"ArrowLeft", {}, SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE},
        SameKey{"ArrowRight", {}, SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE},
        SameKey{"Home", {}, SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE},
        SameKey{"PageUp", {}, SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE},
        SameKey{"End", {}, SDL_SCANCODE_END, SDLK_END, KMOD_NONE},
        SameKey{"PageDown", {}, SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE},
        // The keypad ring steers with NumLock either way.
        SameKey{"Numpad7", {}, SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE},
        SameKey{"Numpad7", NumLock(), SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM},
        SameKey{"Numpad8", NumLock(), SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM},
        SameKey{"Numpad9", {}, SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NONE},
        SameKey{"Numpad4", NumLock(), SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM},
        SameKey{"Numpad6", {}, SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_NONE},
        SameKey{"Numpad1", NumLock(), SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NUM},
        SameKey{"Numpad2", {}, SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NONE},
        SameKey{"Numpad3", NumLock(), SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NUM},
        SameKey{"Numpad0", {}, SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE},
        SameKey{"Numpad0", NumLock(), SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM},
        SameKey{"NumpadDecimal", {}, SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE},
        SameKey{"NumpadDecimal", NumLock(), SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM},
        SameKey{"NumpadEnter", {}, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE},
        SameKey{"Enter", {}, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE},
        SameKey{"Escape", {}, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE},
        SameKey{"Tab", {}, SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE},
        SameKey{"Tab", Shift(), SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT},
        SameKey{"Backspace", {}, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE},
        SameKey{"Delete", {}, SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE},
        SameKey{"Insert", {}, SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE},
        SameKey{"F10", {}, SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE},
        SameKey{"F3", {}, SDL_SCANCODE_F3, SDLK_F3, KMOD_NONE},
        SameKey{"AltLeft", {}, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_NONE},
        SameKey{"AltRight", {}, SDL_SCANCODE_RALT, SDLK_RALT, KMOD_NONE},
        SameKey{"ShiftLeft", {}, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_NONE},
        SameKey{"ControlRight", {}, SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_NONE},
        SameKey{"Space", {}, SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE},
        // Character keys: the scan code alone, their text comes apart;
        // with Ctrl or the left Alt they carry the character (mnemonics).
        SameKey{"KeyA", {}, SDL_SCANCODE_A, SDLK_a, KMOD_NONE},
        SameKey{"Digit5", {}, SDL_SCANCODE_5, SDLK_5, KMOD_NONE},
        SameKey{"Slash", {}, SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_NONE},
        SameKey{"KeyG", Ctrl('g'), SDL_SCANCODE_G, SDLK_g, KMOD_LCTRL},
        SameKey{"KeyX", LeftAlt('x'), SDL_SCANCODE_X, SDLK_x, KMOD_LALT},
        SameKey{"KeyQ", AltGr('@'), SDL_SCANCODE_Q, SDLK_q, KMOD_RALT},
        // Releases and auto-repeat.
        SameKey{"ArrowUp", Up(), SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, false},
        SameKey{"KeyA", Up(), SDL_SCANCODE_A, SDLK_a, KMOD_NONE, false},
        SameKey{"ArrowLeft", Repeat(), SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, true, true}));

// Names that the translation does not know, the empty one among them, must give no event at all,
// not one with empty fields.
TEST(PageKeys, WithoutAScanCodeOfOursGiveNothing) {
    for (const char* code : {"", "MediaPlayPause", "AudioVolumeUp", "Fn", "Unidentified"})
        EXPECT_FALSE(TranslateDomKey(code, DomKeyState{}).has_value()) << code;
}

// A tap steps the hero the nearest of the eight ways toward it, by the key
// of that way: the hero at `from`, the tap at `to` (y grows upward).
TEST(PageKeys, ATapStepsTheNearestOfTheEightWays) {
    // With y growing upward, a tap at a larger y is above the hero: from 100,100 to 140,140 is up
    // and to the right, hence PageUp.
    struct Tap {
        POINTL from, to;
        const char* key;
        USHORT vk;
    };
    // Each way owns 45 degrees, 22.5 to either side of its axis. A tap 100 across and 40 up lies
    // at 21.8 degrees and is still ArrowRight; 50 up makes 26.6 degrees and PageUp. Likewise
    // -3,100 lies at 91.7 degrees, ArrowUp, and -50,100 at 116.6, past the limit of 112.5, so
    // Home.
    const Tap taps[] = {
        {{100, 100}, {140, 100}, "ArrowRight", VK_RIGHT},
        {{100, 100}, {140, 140}, "PageUp", VK_PAGEUP},
        {{100, 100}, {100, 140}, "ArrowUp", VK_UP},
        {{100, 100}, {60, 140}, "Home", VK_HOME},
        {{100, 100}, {60, 100}, "ArrowLeft", VK_LEFT},
        {{100, 100}, {60, 60}, "End", VK_END},
        {{100, 100}, {100, 60}, "ArrowDown", VK_DOWN},
        {{100, 100}, {140, 60}, "PageDown", VK_PAGEDOWN},
        // Either side of the 22.5 degrees between two ways.
        {{100, 100}, {200, 140}, "ArrowRight", VK_RIGHT},
        {{100, 100}, {200, 150}, "PageUp", VK_PAGEUP},
        {{0, 0}, {-3, 100}, "ArrowUp", VK_UP},
        {{0, 0}, {-50, 100}, "Home", VK_HOME},
        // Either side of straight left, where the angle turns from +180 to -180.
        {{0, 0}, {-100, 1}, "ArrowLeft", VK_LEFT},
        {{0, 0}, {-100, -1}, "ArrowLeft", VK_LEFT},
        {{0, 0}, {-100, -60}, "End", VK_END},
    };
    for (const Tap& tap : taps) {
        // The name found here goes through TranslateDomKey below, so a tap is checked all the way
        // to the virtual key, and a name that the translation does not know would fail.
        const std::optional<std::string_view> key = KeyToward(tap.from, tap.to);
        ASSERT_TRUE(key.has_value()) << tap.key;
        EXPECT_EQ(*key, tap.key) << tap.to.x << "," << tap.to.y;
        // The key the keyboard's arrow, Home, PgUp, End or PgDn gives.
        const std::optional<DisplayEvent> event = TranslateDomKey(*key, DomKeyState{});
        ASSERT_TRUE(event.has_value()) << *key;
        EXPECT_EQ(event->vk, tap.vk) << *key;
    }
    // A tap on the hero's own spot has no direction, so there is no key instead of an arbitrary
    // one.
    EXPECT_FALSE(KeyToward({5, 7}, {5, 7}).has_value());
}

}  // namespace
}  // namespace pm
