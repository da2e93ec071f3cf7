// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A gamepad as keys (SDL's game-controller interface): the d-pad and the
// left stick give the eight directions, A is Enter, B is Escape and Start
// opens the menu bar (F10). Each input is a key press, and its release a
// key release, so that a dialog takes the d-pad as arrow keys.
#pragma once

#include <SDL.h>

#include <vector>

#include "pm/display.h"

namespace pm {

// The stick's direction: -1 inside the dead zone, else 0 (right) to 7 in
// eighths of a turn counter-clockwise, each the nearest by angle. SDL's y
// grows downward.
int StickDirection(int x, int y);
// The key of a direction 0 to 7: the arrows, and Home, PgUp, End, PgDn for
// the diagonals.
USHORT DirectionKey(int direction);

class GamepadTranslator {
public:
    std::vector<DisplayEvent> Button(SDL_GameControllerButton button, bool pressed);
    std::vector<DisplayEvent> Axis(SDL_GameControllerAxis axis, int value);

private:
    // Releases the key held for one source and presses its new one.
    static void Change(USHORT* held, USHORT now, std::vector<DisplayEvent>* out);
    USHORT PadKey() const;

    bool up_ = false, down_ = false, left_ = false, right_ = false;
    int stickX_ = 0, stickY_ = 0;
    USHORT padKey_ = 0;    // the key the d-pad holds down, or 0
    USHORT stickKey_ = 0;  // the key the stick holds down, or 0
};

}  // namespace pm
