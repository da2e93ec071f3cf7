// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "tools/replay_run.h"

#include "game/Clock.h"
#include "game/MainWindow.h"
#include "pm/headless.h"
#include "resources/ids.h"
#include "shell/base/Main.h"
#include "tools/sim_dump.h"

namespace {

bool BestTimeDialogOpen() {
    const HWND dialog = pm::headless::ActiveModal();
    return dialog != 0 && pm::headless::DialogResourceId(dialog) == IDD_BESTTIMENAME;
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
        // The clock does not move between this look and the tick that ends
        // the level: only a command can move it.
        clearedSeen_ = true;
        cleared_ = {now.skill, now.level, ULONG(Now() - MainWindow::uLevelTime)};
    } else if (clearedSeen_) {
        // Ended, it asks for the name of a best time or goes on to the next
        // level; anything else left the level unfinished.
        const bool ended = (now.state == "Idle" && BestTimeDialogOpen()) ||
                           (now.skill == cleared_.skill && now.level == cleared_.level + 1);
        if (ended) won_.push_back(cleared_);
        clearedSeen_ = false;
    }
    end_ = now;
}
