// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "game/KeyMap.h"
#include "world/PlayChar.h"

namespace {

// Where one step along the key's direction takes a piece from (5, 5).
POINTL StepFromMiddle(USHORT key) {
    PlayChar piece;
    // The piece starts away from zero on both axes, so a step down or left shows as 4 and a step
    // up or right as 6.
    piece.position(5, 5);
    piece.move(DirectionOfKey(key));
    return piece.location();
}

// Both axes are compared for each key, so a diagonal must change the two together: Home takes (5,
// 5) to (4, 6), while Left changes x alone and gives (4, 5).
TEST(KeyMap, TheKeypadRingStepsTheEightWays) {
    struct Case {
        USHORT key;
        LONG x, y;  // y grows upward
    } cases[] = {
        {VK_HOME, 4, 6},  {VK_UP, 5, 6},  {VK_PAGEUP, 6, 6}, {VK_LEFT, 4, 5},
        {VK_RIGHT, 6, 5}, {VK_END, 4, 4}, {VK_DOWN, 5, 4},   {VK_PAGEDOWN, 6, 4},
    };
    for (const Case& c : cases) {
        // The checks below print only coordinates; the trace adds the key's code to a failure.
        SCOPED_TRACE(c.key);
        POINTL at = StepFromMiddle(c.key);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}

TEST(KeyMap, EveryOtherKeyIsNoDirection) {
    for (USHORT key : {USHORT(0), USHORT(VK_ESC), USHORT(VK_NEWLINE), USHORT(VK_ENTER),
                       USHORT(VK_TAB), USHORT(VK_SPACE), USHORT(VK_INSERT), USHORT(VK_DELETE),
                       USHORT(VK_F1), USHORT(0x19), USHORT(0x10)})
        EXPECT_TRUE(DirectionOfKey(key).isclear()) << key;
}

}  // namespace
