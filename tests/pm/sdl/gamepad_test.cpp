// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/gamepad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pm {
namespace {

// The stick by angle, with a dead zone: (x, y) in SDL's axes, y down.
TEST(StickDirection, TakesTheNearestEighthOutsideTheDeadZone) {
    // x and y are raw axis values, so a negative y means the stick is pushed up.
    struct Case {
        int x, y;
        USHORT key;  // 0: none
    };
    // Each eighth spans 45 degrees, so a key reaches 22.5 degrees to either side of its direction.
    // The last two rows straddle that border: 11000 over 30000 is about 20 degrees, 14000 over
    // 30000 about 25.
    const Case cases[] = {
        {0, 0, 0},
        {5000, -5000, 0},  // at rest, and a small nudge
        {32767, 0, VK_RIGHT},
        {0, -32768, VK_UP},
        {-32768, 0, VK_LEFT},
        {0, 32767, VK_DOWN},
        {23000, -23000, VK_PAGEUP},
        {-23000, -23000, VK_HOME},
        {-23000, 23000, VK_END},
        {23000, 23000, VK_PAGEDOWN},
        {30000, -11000, VK_RIGHT},   // 20 degrees up: still right
        {30000, -14000, VK_PAGEUP},  // 25 degrees up: the diagonal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(DirectionKey(StickDirection(c.x, c.y)), c.key);
    }
}

// Writes events as one string, "+" for a press and "-" for a release, so that a comparison checks
// their number and order too.
std::string Keys(const std::vector<DisplayEvent>& events) {
    std::string out;
    for (const DisplayEvent& e : events)
        out += ((e.flags & KC_KEYUP) ? "-" : "+") + std::to_string(e.vk) + " ";
    return out;
}

// Builds one entry in exactly the format of Keys, trailing space included, so entries can be
// joined with +.
std::string Key(char sign, USHORT vk) { return sign + std::to_string(vk) + " "; }

TEST(Gamepad, TheDpadHoldsOneDirectionKeyAndTwoArrowsMakeADiagonal) {
    GamepadTranslator pad;
    EXPECT_EQ(Keys(pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true)), Key('+', VK_UP));
    // The old direction is released before the new one is pressed, so two direction keys are never
    // down together.
    EXPECT_EQ(Keys(pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)),
              Key('-', VK_UP) + Key('+', VK_PAGEUP));
    // Right is still held when Up is let go, so the diagonal falls back to the right arrow instead
    // of to nothing.
    EXPECT_EQ(Keys(pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false)),
              Key('-', VK_PAGEUP) + Key('+', VK_RIGHT));
    EXPECT_EQ(Keys(pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false)), Key('-', VK_RIGHT));
}

TEST(Gamepad, ButtonsAreEnterEscapeAndTheMenuKey) {
    GamepadTranslator pad;
    EXPECT_EQ(Keys(pad.Button(SDL_CONTROLLER_BUTTON_A, true)), Key('+', VK_NEWLINE));
    EXPECT_EQ(Keys(pad.Button(SDL_CONTROLLER_BUTTON_A, false)), Key('-', VK_NEWLINE));
    EXPECT_EQ(Keys(pad.Button(SDL_CONTROLLER_BUTTON_B, true)), Key('+', VK_ESC));
    EXPECT_EQ(Keys(pad.Button(SDL_CONTROLLER_BUTTON_START, true)), Key('+', VK_F10));
    // A button without a key gives no events at all.
    EXPECT_EQ(Keys(pad.Button(SDL_CONTROLLER_BUTTON_X, true)), "");
}

TEST(Gamepad, TheStickPressesAKeyWhenItsDirectionChanges) {
    GamepadTranslator pad;
    EXPECT_EQ(Keys(pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000)), Key('+', VK_RIGHT));
    EXPECT_EQ(Keys(pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 31000)), "");  // same direction
    // The translator remembers the other axis: with x still at 31000, y at 30000 makes a diagonal.
    EXPECT_EQ(Keys(pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000)),
              Key('-', VK_RIGHT) + Key('+', VK_PAGEDOWN));
    EXPECT_EQ(Keys(pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000)), "");  // the other stick
    EXPECT_EQ(Keys(pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0)),
              Key('-', VK_PAGEDOWN) + Key('+', VK_DOWN));
    // A stick rarely rests at exactly 0; a reading of 100 lies in the dead zone and only releases
    // the held key.
    EXPECT_EQ(Keys(pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 100)), Key('-', VK_DOWN));
}

}  // namespace
}  // namespace pm
