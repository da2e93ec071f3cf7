// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "replay/run_watcher.h"

void RunWatcher::Look() {
    const std::optional<GameLook> look = look_();
    if (!look) return;
    const ReplayEnd& now = look->at;
    if (now.state == "Caught" && end_.state != "Caught" && now.level > 1)
        scores_.push_back({now.skill, now.level - 1});
    if (now.state == "Cleared") {
        // Between the commands of a script the clock does not move from this
        // look to the tick that ends the level; between two batches it
        // moves by the next batch's step, which only the time of a best
        // time (below) is exact about.
        clearedSeen_ = true;
        cleared_ = {now.skill, now.level, ULONG(look->clock - look->levelTime)};
    } else if (clearedSeen_) {
        // Ended, it asks for the name of a best time or goes on to the next
        // level; anything else left the level unfinished.
        const bool bestTime = now.state == "Idle" && look->bestTimeAsked;
        const bool ended =
            bestTime || (now.skill == cleared_.skill && now.level == cleared_.level + 1);
        // While the name of a best time is asked, the level's time is kept.
        if (bestTime) cleared_.ms = look->levelTime;
        if (ended) won_.push_back(cleared_);
        clearedSeen_ = false;
    }
    end_ = now;
}
