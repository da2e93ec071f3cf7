// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "shell/RunWatcher.h"

#include "game/Clock.h"
#include "game/MainWindow.h"
#include "game/StateName.h"
#include "pm/display.h"
#include "resources/ids.h"
#include "shell/base/Main.h"

namespace {

bool BestTimeDialogOpen() {
    const HWND dialog = pm::ActiveModal();
    return dialog != 0 && pm::DialogResourceId(dialog) == IDD_BESTTIMENAME;
}

}  // namespace

void RunWatcher::Look() {
    const auto* game = static_cast<const MainWindow*>(Main::tempthis);
    if (game == nullptr) return;
    const ReplayEnd now{GameStateName(game->GameState), long(game->iCurrentSkill),
                        static_cast<unsigned long>(game->iLevel)};
    if (now.state == "Caught" && end_.state != "Caught" && now.level > 1)
        scores_.push_back({now.skill, now.level - 1});
    if (now.state == "Cleared") {
        // Between the commands of a script the clock does not move from this
        // look to the tick that ends the level; between two batches it
        // moves by the next batch's step, which only the time of a best
        // time (below) is exact about.
        clearedSeen_ = true;
        cleared_ = {now.skill, now.level, ULONG(Now() - MainWindow::uLevelTime)};
    } else if (clearedSeen_) {
        // Ended, it asks for the name of a best time or goes on to the next
        // level; anything else left the level unfinished.
        const bool bestTime = now.state == "Idle" && BestTimeDialogOpen();
        const bool ended =
            bestTime || (now.skill == cleared_.skill && now.level == cleared_.level + 1);
        // While the name of a best time is asked, the level's time is kept.
        if (bestTime) cleared_.ms = MainWindow::uLevelTime;
        if (ended) won_.push_back(cleared_);
        clearedSeen_ = false;
    }
    // Every state but Ready (and Idle, before the window and at its
    // close) comes from a step of the hero.
    if (now.state != "Ready" && now.state != "Idle") played_ = true;
    end_ = now;
}
