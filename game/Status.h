// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The game as any caller outside its window procedure sees it: the
// recorder and the watcher of a run between two batches, the driver
// between two commands, the soak between two boards.
#pragma once

#include "pm/pm.h"

class MainWindow;

struct GameStatus {
    bool running = false;  // the game window exists; nothing below is set before
    LONG state = 0;        // MainWindow::GameState
    LONG skill = 0;        // IDM_BEGINNER, IDM_INTERMEDIATE, IDM_EXPERT
    ULONG level = 0;
    ULONG clock = 0;  // the window system's milliseconds now
    ULONG levelTime =
        0;  // MainWindow::uLevelTime: the level's set-up time, its duration at the end
    ULONG gamesBegun = 0;  // set-ups of level 1 so far
};

GameStatus Status();

// The game window of the run, for a driver that steers it; null before it
// exists and once it has gone.
MainWindow* RunningGame();
