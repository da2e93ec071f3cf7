// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Forces the raw values the random source hands out, for as long as the
// object lives: the scripted values first, in order, then `afterwards`
// forever (or a test failure when there is none).
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<int> values, std::optional<int> afterwards = std::nullopt);
    ~ScriptedDraws();
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    int drawn() const { return drawn_; }
    std::size_t left() const { return values_.size(); }

private:
    std::deque<int> values_;
    std::optional<int> afterwards_;
    int drawn_ = 0;
};

// A raw value in the middle of the ones that put a piece on `cell` of a
// side `width` cells wide (30 across the board's columns, 19 up its rows).
int DrawFor(int cell, int width);
