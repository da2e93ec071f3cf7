// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Drawing of the game window outside of a full paint.
#pragma once

#include <string>

#include "pm/pm.h"

// Invalidates the whole window and repaints it before going on.
void RepaintNow(HWND hWnd);

// Text in the presentation space's default font, baseline starting at (x, y).
void DrawTextAt(HPS hps, LONG x, LONG y, const std::string& text);

// Clears the clock field of the status line and writes the level's time.
void DrawClock(HPS hps, double seconds);

// The box shown over the board for three seconds after a won level.
void DrawCongratulationBox(HPS hps, ULONG level);
