// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The moment a game starts, as the program around the game window hears
// of it: before the game's first board reads the calendar, so that a world
// records client can take its ticket and hand back the second the board
// is to be made from.
#pragma once

#include <functional>
#include <optional>

#include "pm/pm.h"

struct GameStart {
    enum Cause { FirstBoard, Restart, LevelMenu };
    Cause cause = FirstBoard;  // the window's creation, Restart (F2), an item of the Level menu
    LONG skill = 0;            // IDM_BEGINNER, IDM_INTERMEDIATE, IDM_EXPERT
    ULONG level = 1;           // the board it starts on
};

// Answers a game start with the calendar second its first board is to be
// made from, or none to play on the calendar as it is. The answer is the
// program's to make true: the recorded program (RecordedSkreelMain) has the
// calendar give that second from then on and follow the game's clock,
// which is what a replay of the game then holds. Asked on the game's own
// thread, so the last picture stays on the screen while it is answered.
using GameStartHook = std::function<std::optional<long long>(const GameStart&)>;
