// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game/Status.h"

#include "game/Clock.h"
#include "game/Main.h"
#include "game/MainWindow.h"

// The object bound last is the game window: the program makes no other.
MainWindow* RunningGame() { return static_cast<MainWindow*>(Main::tempthis); }

GameStatus Status() {
    const MainWindow* game = RunningGame();
    if (game == nullptr) return {};
    return {true,  game->GameState,        game->iCurrentSkill, game->iLevel,
            Now(), MainWindow::uLevelTime, game->uGamesBegun};
}
