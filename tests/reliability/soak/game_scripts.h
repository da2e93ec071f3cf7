// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Scripts of whole games for skreel-sim, made at random from episodes: a
// won level (on the board whose creatures start trapped), a capture on a
// higher level with its name entry and High Scores, play with random keys
// and clock jumps, restarts, skill changes, and the About and High Scores
// dialogs opened from the menu. A `dump` ends every episode, so that the
// run's output tells what happened.
#pragma once

#include <random>
#include <string>

struct GameScript {
    std::string text;
    long lines = 0;
    long restarts = 0;
    long skillChanges = 0;
};

GameScript MakeGameScript(std::mt19937& random);

// What the dumps of a run saw: state changes and dialogs opened.
struct GameSeen {
    long wonLevels = 0;
    long captures = 0;
    long dialogs[10] = {};
};

GameSeen ReadDumps(const std::string& output);
