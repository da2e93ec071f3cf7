// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game/KeyMap.h"

// Looks the key up in a table of eight steps; a key without an entry leaves the direction clear,
// which OnChar takes as no move.
DirClass DirectionOfKey(USHORT virtualKey) {
    struct Step {
        USHORT key;
        int x, y;
    };
    static constexpr Step kSteps[] = {
        {VK_UP, 0, 1},    {VK_DOWN, 0, -1},  {VK_LEFT, -1, 0}, {VK_RIGHT, 1, 0},
        {VK_HOME, -1, 1}, {VK_PAGEUP, 1, 1}, {VK_END, -1, -1}, {VK_PAGEDOWN, 1, -1},
    };
    DirClass Dir;
    Dir.clear();
    for (const Step& step : kSteps)
        if (step.key == virtualKey) Dir.set(step.x, step.y);
    return Dir;
}
