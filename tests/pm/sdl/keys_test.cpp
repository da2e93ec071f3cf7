// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/keys.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <optional>
#include <set>
#include <string>

namespace pm {
namespace {

// Checks how SDL keyboard input becomes display events, in two layers. The table tests pass one
// made-up key event to TranslateKey and compare every field of the result. The sequence tests feed
// presses, releases and text through one KeyboardTranslator, which has to remember earlier keys to
// decide whether a text event is new input or repeats what a key message already delivered. The
// order of calls in those tests is therefore part of what they check.
SDL_KeyboardEvent KeyEvent(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                           bool pressed = true, bool repeat = false) {
    SDL_KeyboardEvent key{};
    key.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    key.repeat = repeat ? 1 : 0;
    key.keysym.scancode = scancode;
    key.keysym.sym = sym;
    key.keysym.mod = mod;
    return key;
}

// SDL's text event holds a fixed array; SDL_strlcpy cuts longer text to fit and keeps the
// terminating zero.
SDL_TextInputEvent TextEvent(const char* text) {
    SDL_TextInputEvent event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text, text, sizeof(event.text));
    return event;
}

// One key press and the message it must give. sym and mod are what SDL reports; the fields from
// flags on are expected results.
struct KeyCase {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mod;
    // Compared whole, so an extra flag fails the test just as a missing one does.
    USHORT flags;
    // 0 in the rows whose flags lack KC_VIRTUALKEY.
    USHORT vk;
    // Set only together with KC_CHAR; 0 where the character, if there is one, is left to a text
    // event.
    USHORT ch;
    // A Linux KEY_ code from input-event-codes.h, not SDL's scancode number.
    UCHAR code;
};

class KeyTranslation : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslation, GivesTheKeyMessageOfThePress) {
    const KeyCase& c = GetParam();
    const std::optional<DisplayEvent> event = TranslateKey(KeyEvent(c.scancode, c.sym, c.mod));
    // Stops the test here, since reading an empty optional below would be undefined.
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->kind, DisplayEvent::Key);
    EXPECT_EQ(event->flags, c.flags);
    EXPECT_EQ(event->vk, c.vk);
    EXPECT_EQ(event->ch, c.ch);
    EXPECT_EQ(event->scancode, c.code);
}

// The flags of a key that has a virtual key and no modifier held. Keys without a virtual key, such
// as keypad 5 or F11, carry KC_SCANCODE alone.
constexpr USHORT kVirtual = KC_SCANCODE | KC_VIRTUALKEY;

// The keypad ring steers the game whatever NumLock says; SDL reports the
// keypad keys under the same scancode in both states.
INSTANTIATE_TEST_SUITE_P(
    KeypadRing, KeyTranslation,
    testing::Values(
        KeyCase{"Kp7NumLockOff", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, kVirtual, VK_HOME, 0,
                KEY_KP7},
        KeyCase{"Kp7NumLockOn", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, kVirtual, VK_HOME, 0,
                KEY_KP7},
        KeyCase{"Kp8", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, kVirtual, VK_UP, 0, KEY_KP8},
        KeyCase{"Kp9", SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM, kVirtual, VK_PAGEUP, 0, KEY_KP9},
        KeyCase{"Kp4", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM, kVirtual, VK_LEFT, 0, KEY_KP4},
        KeyCase{"Kp6", SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_NONE, kVirtual, VK_RIGHT, 0, KEY_KP6},
        KeyCase{"Kp1", SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NONE, kVirtual, VK_END, 0, KEY_KP1},
        KeyCase{"Kp2", SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NUM, kVirtual, VK_DOWN, 0, KEY_KP2},
        KeyCase{"Kp3", SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NONE, kVirtual, VK_PAGEDOWN, 0, KEY_KP3},
        KeyCase{"Kp5IsNoDirection", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM, KC_SCANCODE, 0, 0,
                KEY_KP5},
        KeyCase{"Kp0NumLockOffInserts", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, kVirtual,
                VK_INSERT, 0, KEY_KP0},
        KeyCase{"Kp0NumLockOnTypes", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, KC_SCANCODE, 0, 0,
                KEY_KP0},
        KeyCase{"KpDotNumLockOffDeletes", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE,
                kVirtual, VK_DELETE, 0, KEY_KPDOT},
        KeyCase{"GreyUp", SDL_SCANCODE_UP, SDLK_UP, KMOD_NUM, kVirtual, VK_UP, 0, KEY_UP},
        KeyCase{"GreyPageDown", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, kVirtual,
                VK_PAGEDOWN, 0, KEY_PAGEDOWN}),
    [](const auto& info) { return std::string(info.param.name); });

// The two Enter keys stay distinct: the main one gives VK_NEWLINE, the keypad's VK_ENTER. Shift
// turns Tab into VK_BACKTAB while KC_SHIFT is still reported. Space is the one row with both a
// virtual key and a character, so its later text event has to be dropped or it would type twice.
INSTANTIATE_TEST_SUITE_P(
    EditingKeys, KeyTranslation,
    testing::Values(
        KeyCase{"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, kVirtual, VK_NEWLINE, 0,
                KEY_ENTER},
        KeyCase{"KeypadEnter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, kVirtual, VK_ENTER,
                0, KEY_KPENTER},
        KeyCase{"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, kVirtual, VK_ESC, 0,
                KEY_ESC},
        KeyCase{"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, kVirtual, VK_TAB, 0, KEY_TAB},
        KeyCase{"ShiftTab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, kVirtual | KC_SHIFT,
                VK_BACKTAB, 0, KEY_TAB},
        KeyCase{"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, kVirtual,
                VK_BACKSPACE, 0, KEY_BACKSPACE},
        KeyCase{"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, kVirtual, VK_DELETE, 0,
                KEY_DELETE},
        KeyCase{"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, kVirtual, VK_INSERT, 0,
                KEY_INSERT},
        KeyCase{"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, kVirtual, VK_F1, 0, KEY_F1},
        KeyCase{"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, kVirtual, VK_F10, 0, KEY_F10},
        KeyCase{"F11HasNoVirtualKey", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, KC_SCANCODE, 0, 0,
                KEY_F11},
        KeyCase{"SpaceCarriesItsCharacter", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE,
                kVirtual | KC_CHAR, VK_SPACE, ' ', KEY_SPACE}),
    [](const auto& info) { return std::string(info.param.name); });

// Shift, Ctrl and Alt pressed alone are virtual keys and already count as
// held (SDL sets their modifier on the press).
INSTANTIATE_TEST_SUITE_P(
    Modifiers, KeyTranslation,
    testing::Values(
        KeyCase{"ShiftAlone", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT, kVirtual | KC_SHIFT,
                VK_SHIFT, 0, KEY_RIGHTSHIFT},
        KeyCase{"CtrlAlone", SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL, kVirtual | KC_CTRL,
                VK_CTRL, 0, KEY_LEFTCTRL},
        KeyCase{"AltAlone", SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, kVirtual | KC_ALT, VK_ALT, 0,
                KEY_LEFTALT},
        KeyCase{"LetterTypesTextOnly", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, KC_SCANCODE, 0, 0, KEY_A},
        KeyCase{"ShiftedLetterTypesTextOnly", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT,
                KC_SCANCODE | KC_SHIFT, 0, 0, KEY_A},
        KeyCase{"CtrlLetter", SDL_SCANCODE_A, SDLK_a, KMOD_RCTRL, KC_SCANCODE | KC_CTRL | KC_CHAR,
                0, 'a', KEY_A},
        KeyCase{"AltLetterForMnemonics", SDL_SCANCODE_F, SDLK_f, KMOD_LALT,
                KC_SCANCODE | KC_ALT | KC_CHAR, 0, 'f', KEY_F},
        KeyCase{"AltGrLetterTypesText", SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, KC_SCANCODE | KC_ALT, 0,
                0, KEY_Q},
        KeyCase{"CtrlShiftArrow", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL | KMOD_RSHIFT,
                kVirtual | KC_CTRL | KC_SHIFT, VK_LEFT, 0, KEY_LEFT}),
    [](const auto& info) { return std::string(info.param.name); });

// The masks leave out the other flags, so this checks only the two bits that tell press, repeat
// and release apart. A first press has neither, an auto-repeat has KC_PREVDOWN and a release has
// KC_KEYUP alone.
TEST(KeyTranslationFlags, ReleaseAndAutoRepeatAreMarked) {
    const auto press = TranslateKey(KeyEvent(SDL_SCANCODE_UP, SDLK_UP));
    const auto repeat = TranslateKey(KeyEvent(SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, true, true));
    const auto release = TranslateKey(KeyEvent(SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, false));
    ASSERT_TRUE(press && repeat && release);
    EXPECT_EQ(press->flags & (KC_KEYUP | KC_PREVDOWN), 0);
    EXPECT_EQ(repeat->flags & (KC_KEYUP | KC_PREVDOWN), KC_PREVDOWN);
    EXPECT_EQ(release->flags & (KC_KEYUP | KC_PREVDOWN), KC_KEYUP);
    EXPECT_EQ(release->vk, VK_UP);
    // Press and release must agree on the code, or a program could not match the two.
    EXPECT_EQ(release->scancode, press->scancode);
}

// Walks through all of SDL's scancode range with an unknown keysym, so the result has to come from
// the scancode alone. A new key added with a code already in use fails here, with both its name
// and the code printed.
TEST(KeyTranslationScanCodes, EveryKnownKeyHasItsOwnNonZeroCode) {
    std::set<UCHAR> seen;
    int known = 0;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const auto event = TranslateKey(KeyEvent(SDL_Scancode(scancode), SDLK_UNKNOWN));
        // Scancodes with no translation are allowed; they are skipped and not counted.
        if (!event) continue;
        ++known;
        EXPECT_NE(event->scancode, 0) << SDL_GetScancodeName(SDL_Scancode(scancode));
        // insert reports false in second when the code was already in the set.
        EXPECT_TRUE(seen.insert(event->scancode).second)
            << SDL_GetScancodeName(SDL_Scancode(scancode)) << " shares code "
            << int(event->scancode);
    }
    // Without this floor the loop would pass even if TranslateKey knew no key at all.
    EXPECT_GE(known, 100);  // the whole PC keyboard, not a handful of keys
}

// An empty result means no message is sent, which is better than one with a code of 0.
TEST(KeyTranslationScanCodes, KeysWithoutACodeOfOursAreDropped) {
    EXPECT_FALSE(TranslateKey(KeyEvent(SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY)).has_value());
    EXPECT_FALSE(TranslateKey(KeyEvent(SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN)).has_value());
}

// The events SDL sends for one sequence of presses, through one translator.
class KeyboardSequence : public testing::Test {
protected:
    // The text that got through so far, each event in its own brackets, so "[A][x]" differs from
    // "[Ax]".
    std::string Texts() const { return texts_; }
    // Only the effect on the translator's memory matters here; the key event it may return is
    // ignored.
    void Press(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        keyboard_.Key(KeyEvent(scancode, sym, mod));
    }
    void Release(SDL_Scancode scancode, SDL_Keycode sym) {
        keyboard_.Key(KeyEvent(scancode, sym, KMOD_NONE, false));
    }
    // Text that the translator swallows leaves no trace in texts_, which is how the tests notice
    // it.
    void Type(const char* text) {
        if (auto event = keyboard_.Text(TextEvent(text))) {
            EXPECT_EQ(event->kind, DisplayEvent::Text);
            texts_ += "[" + event->text + "]";
        }
    }

private:
    // GoogleTest builds a new fixture for each test, so no remembered key carries over from one
    // test to the next.
    KeyboardTranslator keyboard_;
    std::string texts_;
};

// Covers both orders: the 7 arrives while its key is down, the 3 only after its key was released.
// A release must therefore not clear the memory of the text still to be swallowed.
TEST_F(KeyboardSequence, KeypadDigitsWithNumLockSteerWithoutTyping) {
    Press(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM);
    Type("7");
    Press(SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NUM);
    Release(SDL_SCANCODE_KP_3, SDLK_KP_3);  // an input method may type after the release
    Type("3");
    EXPECT_EQ(Texts(), "");
}

TEST_F(KeyboardSequence, CharacterKeysTypeOnceAsText) {
    Press(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT);
    Press(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT);
    Type("A");
    Press(SDL_SCANCODE_SPACE, SDLK_SPACE);
    Type(" ");  // the space came whole as its key
    // The text need not match the keysym: the E key here yields an e with an acute accent, in
    // UTF-8, and it must pass unchanged.
    Press(SDL_SCANCODE_E, SDLK_e);
    Type("\xC3\xA9");
    EXPECT_EQ(Texts(), "[A][\xC3\xA9]");
}

TEST_F(KeyboardSequence, OnlyTheTextOfTheKeyItselfIsSwallowed) {
    // Alt goes down first, as on a real keyboard. The F press then carries its character in the
    // key message, so the "f" is dropped once, while the "x" and the euro sign that follow are
    // kept.
    Press(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
    Press(SDL_SCANCODE_F, SDLK_f, KMOD_LALT);
    Type("f");             // came as the Alt+F key message already
    Type("x");             // an input method's later text is the user's
    Type("\xE2\x82\xAC");  // text with no key press before it
    EXPECT_EQ(Texts(), "[x][\xE2\x82\xAC]");
}

}  // namespace
}  // namespace pm
