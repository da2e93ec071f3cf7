// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The `dump` of skreel-sim: the state of the game and of the open dialog as
// text, one fact a line.
#pragma once

#include <string>

#include "game/StateName.h"
#include "pm/pm.h"

class MainWindow;

// game: the game window object, or null before it exists.
std::string DumpState(const MainWindow* game);
