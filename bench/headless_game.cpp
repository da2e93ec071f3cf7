// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "headless_game.h"

#include <cstdio>
#include <cstdlib>

#include "game/Main.h"
#include "pm/headless.h"
#include "pm/resource.h"
#include "resources/Resources.h"
#include "world/PlayChar.h"

// Builds the one game window on first use and sets up repeatable boards in it, ending the process
// with status 1 if start-up fails.
HeadlessGame& HeadlessGame::Get() {
    static HeadlessGame instance;
    return instance;
}

HeadlessGame::HeadlessGame() {
    pm::headless::Use(0, 0);
    // Nothing here runs a message loop; one that waits is a fault.
    pm::headless::SetIdleHandler([] { return false; });
    PmAttachResources(&SkreelResources());
    if (Main::Initialize() == 0) {
        std::fputs("benchmark: the window system did not start\n", stderr);
        std::exit(1);
    }
    game_ = new MainWindow();
    if (game_->hWndClient == 0) {
        std::fputs("benchmark: the game window was not created\n", stderr);
        std::exit(1);
    }
}

// Skill, level and calendar are set before the generation that reads them; Ready is assigned last,
// overriding whatever state generation left.
void HeadlessGame::NewBoard(LONG skill, ULONG level, long long seed) {
    MainWindow& g = game();
    g.ClearBlocks();
    g.iCurrentSkill = skill;
    g.iLevel = level;
    pm::headless::SetCalendar(seed);
    g.GenerateNewGame();
    g.GameState = MainWindow::Ready;
}

// The list must end in a null pointer. Only the array's address is kept, so the array must outlive
// this object.
Placement::Placement(PlayChar* const pieces[]) : pieces_(pieces) {
    for (int i = 0; pieces[i] != nullptr; ++i) cells_.push_back(pieces[i]->Position);
}

// Cells match pieces by index, so the list must keep its order and length.
void Placement::Restore() const {
    for (std::size_t i = 0; i < cells_.size(); ++i) pieces_[i]->position(cells_[i].x, cells_[i].y);
}
