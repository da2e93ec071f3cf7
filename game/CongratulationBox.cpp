// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <cstdio>

#include "game/Painting.h"

// Fills a pale gray box, outlines it in black, then writes two lines of text over it; the fill
// comes first because it would cover the others.
void DrawCongratulationBox(HPS hps, ULONG level) {
    POINTL lowerLeft = {210, 225}, upperRight = {430, 280};
    GpiSetColor(hps, CLR_PALEGRAY);
    GpiMove(hps, &lowerLeft);
    GpiBox(hps, DRO_FILL, &upperRight, 0, 0);
    GpiSetColor(hps, CLR_BLACK);
    GpiMove(hps, &lowerLeft);
    GpiBox(hps, DRO_OUTLINE, &upperRight, 0, 0);

    DrawTextAt(hps, 250, 260, "Congratulations !!!");
    // 26 characters, at most 10 digits, a space and the terminator make 38, so every level fits.
    char line[48];
    std::snprintf(line, sizeof line, "You have compeleted Level %u ", unsigned(level));
    DrawTextAt(hps, 220, 240, line);
}
