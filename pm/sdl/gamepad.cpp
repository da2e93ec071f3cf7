// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/gamepad.h"

#include <cmath>

namespace pm {
namespace {

// About a quarter of the stick's travel: a resting stick never walks.
constexpr int kDeadZone = 8000;

// KC_SCANCODE stays unset, as no keyboard key stands behind the event; receivers have only the
// virtual key to go by.
DisplayEvent KeyEvent(USHORT vk, bool pressed) {
    DisplayEvent event;
    event.kind = DisplayEvent::Key;
    event.flags = USHORT(KC_VIRTUALKEY | (pressed ? 0 : KC_KEYUP));
    event.vk = vk;
    return event;
}

// The direction of a d-pad's held arrows, as the stick's.
int PadDirection(bool up, bool down, bool left, bool right) {
    // Opposite arrows held together cancel out, so left, right and up give plain up.
    const int dx = (right ? 1 : 0) - (left ? 1 : 0);
    const int dy = (up ? 1 : 0) - (down ? 1 : 0);
    if (dx == 0 && dy == 0) return -1;
    // Twice the dead zone puts even a single arrow well outside it; up becomes y = -16000, as
    // SDL's y grows downward.
    return StickDirection(dx * kDeadZone * 2, -dy * kDeadZone * 2);
}

}  // namespace

int StickDirection(int x, int y) {
    // Worked in double because two full deflections squared, 32768 * 32768 each, add up to more
    // than an int holds.
    if (double(x) * x + double(y) * y < double(kDeadZone) * kDeadZone) return -1;
    // atan2 gives -4 to 4 eighths, and adding 8 before the remainder makes that 0 to 7: a stick
    // pulled straight down (0, 20000) gives -2, hence 6, VK_DOWN in DirectionKey.
    const double eighths = std::atan2(-double(y), double(x)) / (M_PI / 4);
    return (int(std::lround(eighths)) + 8) % 8;
}

USHORT DirectionKey(int direction) {
    // The order must follow StickDirection's numbering, counter-clockwise from the right.
    static constexpr USHORT kKeys[] = {VK_RIGHT, VK_PAGEUP, VK_UP,   VK_HOME,
                                       VK_LEFT,  VK_END,    VK_DOWN, VK_PAGEDOWN};
    return direction >= 0 && direction < 8 ? kKeys[direction] : 0;
}

// The old key goes up before the new one goes down, so one source never holds two keys. A stick
// moving within the same eighth sends nothing.
void GamepadTranslator::Change(USHORT* held, USHORT now, std::vector<DisplayEvent>* out) {
    if (*held == now) return;
    if (*held != 0) out->push_back(KeyEvent(*held, false));
    if (now != 0) out->push_back(KeyEvent(now, true));
    *held = now;
}

USHORT GamepadTranslator::PadKey() const {
    return DirectionKey(PadDirection(up_, down_, left_, right_));
}

std::vector<DisplayEvent> GamepadTranslator::Button(SDL_GameControllerButton button, bool pressed) {
    std::vector<DisplayEvent> out;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: out.push_back(KeyEvent(VK_NEWLINE, pressed)); break;
    case SDL_CONTROLLER_BUTTON_B: out.push_back(KeyEvent(VK_ESC, pressed)); break;
    case SDL_CONTROLLER_BUTTON_START: out.push_back(KeyEvent(VK_F10, pressed)); break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: up_ = pressed; break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: down_ = pressed; break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: left_ = pressed; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: right_ = pressed; break;
    default: break;
    }
    // For buttons other than the arrows the held flags are unchanged, so this adds nothing.
    Change(&padKey_, PadKey(), &out);
    return out;
}

// An event carries one axis only, so the other's last value is kept to work out the direction.
std::vector<DisplayEvent> GamepadTranslator::Axis(SDL_GameControllerAxis axis, int value) {
    std::vector<DisplayEvent> out;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = value;
    if (axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = value;
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return out;
    Change(&stickKey_, DirectionKey(StickDirection(stickX_, stickY_)), &out);
    return out;
}

}  // namespace pm
