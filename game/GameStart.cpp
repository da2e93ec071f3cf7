// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game/GameStart.h"

#include "game/MainWindow.h"

GameStartHook MainWindow::StartHook;

void MainWindow::BeginGame(GameStart::Cause cause) {
    iLevel = 1;
    // What the hook answers is the program's to make the calendar give
    // (GameStart.h); the board only reads the calendar.
    if (StartHook) StartHook(GameStart{cause, iCurrentSkill, iLevel});
    GenerateNewGame();
    ++uGamesBegun;
}
