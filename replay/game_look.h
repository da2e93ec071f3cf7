// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What the recorder and the watcher of a run see of the game at one look
// between two batches or two commands. The game sits above this layer, so
// the program that runs it gives the look (LookAtGame) from above.
#pragma once

#include <functional>
#include <optional>

#include "pm/pm.h"
#include "replay/header_fields.h"

struct GameLook {
    ReplayEnd at;          // the state by name, the skill and the level
    ULONG clock = 0;       // the window system's milliseconds
    ULONG levelTime = 0;   // the level's set-up time; its duration once it has ended
    ULONG gamesBegun = 0;  // set-ups of level 1 so far
    bool dialogOpen = false;
    bool bestTimeAsked = false;  // the dialog open asks for the name of a best time
};

// nullopt before the game window exists.
using LookAtGame = std::function<std::optional<GameLook>()>;
