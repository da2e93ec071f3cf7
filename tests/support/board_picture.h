// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The game's picture of the board without its pieces, drawn as its paint
// draws it: ground, board frame, separator and the status line's texts.
// Tests and benchmarks draw it to see the stand-in at work on real shapes.
#pragma once

#include <cstring>

#include "pm/pm.h"

namespace pmtest {

inline void DrawString(HPS hps, LONG colour, LONG x, LONG y, const char* text) {
    GpiSetColor(hps, colour);
    const POINTL at{x, y};
    GpiCharStringAt(hps, &at, LONG(std::strlen(text)), text);
}

inline void DrawBox(HPS hps, LONG control, LONG colour, POINTL from, POINTL to) {
    GpiSetColor(hps, colour);
    GpiMove(hps, &from);
    GpiBox(hps, control, &to, 0, 0);
}

inline void PaintEmptyBoard(HPS hps, const RECTL& invalid) {
    WinFillRect(hps, &invalid, CLR_PALEGRAY);
    DrawBox(hps, DRO_OUTLINE, CLR_BLACK, POINTL{0, 0}, POINTL{592, 455});
    POINTL p{5, 19};
    GpiMove(hps, &p);
    p = POINTL{588, 19};
    GpiLine(hps, &p);
    DrawString(hps, CLR_RED, 10, 7, "Your Time :         seconds");
    DrawString(hps, CLR_BLUE, 276, 7, "Best Time :          0.000 seconds");
}

}  // namespace pmtest
