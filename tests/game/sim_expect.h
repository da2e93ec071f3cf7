// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What the end-to-end tests expect skreel-sim to print, built from the
// independent model of the rules.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "board_model.h"

// One dump: the board in the given state, then the dialog lines.
inline std::string Dump(const model::Board& board, const std::string& state,
                        const std::string& dialog = "dialog none\n") {
    return model::DumpLines(board, state) + dialog;
}

struct DirectionKey {
    const char* name;
    int dx, dy;
};

// The script's names of the eight direction keys and their steps.
inline constexpr DirectionKey kDirectionKeys[] = {
    {"up", 0, 1},    {"down", 0, -1}, {"left", -1, 0}, {"right", 1, 0},
    {"home", -1, 1}, {"pgup", 1, 1},  {"end", -1, -1}, {"pgdn", 1, -1},
};

// The first calendar second from 0 whose board passes the test.
inline uint32_t FirstSeed(int skill, unsigned level,
                          const std::function<bool(const model::Board&)>& wanted) {
    for (uint32_t seed = 0;; ++seed)
        if (wanted(model::Generate(seed, skill, level))) return seed;
}

// A Beginner level 1 whose two creatures start trapped, hemming each other
// in: one step wins it.
inline constexpr uint32_t kTrappedSeed = 231171;

// A level-2 board and a key whose first step lands the hero next to a
// creature.
struct Capture {
    uint32_t seed;
    const char* key;
};

inline Capture FindLevelTwoCapture() {
    Capture capture{};
    capture.seed = FirstSeed(211, 2, [&](const model::Board& generated) {
        for (const DirectionKey& key : kDirectionKeys) {
            model::Board board = generated;
            if (board.MoveHero(key.dx, key.dy) &&
                board.CheckTrapped() != int(board.creatures.size()) && board.HeroCaught()) {
                capture.key = key.name;
                return true;
            }
        }
        return false;
    });
    return capture;
}
