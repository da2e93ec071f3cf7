// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What a run achieved, seen from outside the game between two commands of
// a script or two batches of a recorded game: the levels won with their
// times, the scores a capture earned and the state it ended in.
#pragma once

#include <utility>
#include <vector>

#include "replay/game_look.h"
#include "replay/header_fields.h"

class RunWatcher {
public:
    explicit RunWatcher(LookAtGame look) : look_(std::move(look)) {}

    // Called whenever the program waits for the next command or batch.
    void Look();

    const std::vector<ReplayLevelWon>& won() const { return won_; }
    const std::vector<ReplayTopScore>& scores() const { return scores_; }
    // The state at the last look; empty state before the game window exists.
    const ReplayEnd& end() const { return end_; }

private:
    LookAtGame look_;
    std::vector<ReplayLevelWon> won_;
    std::vector<ReplayTopScore> scores_;
    ReplayEnd end_{"", 0, 0};
    // A level whose creatures are all trapped: the next tick ends it, at
    // the clock of this look, unless a restart or a new skill comes first.
    bool clearedSeen_ = false;
    ReplayLevelWon cleared_{0, 0, 0};
};
