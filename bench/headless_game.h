// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The game window as the program starts it, on the headless display, for
// benchmarks that time the game's own code on its own boards and bitmaps.
// One per process: the window system is opened once and kept.
#pragma once

#include <vector>

#include "game/MainWindow.h"
#include "pm/pm.h"

class HeadlessGame {
public:
    static HeadlessGame& Get();

    MainWindow& game() { return *game_; }
    HWND client() const { return game_->hWndClient; }

    // A fresh board of `level` at `skill`, generated from the calendar time
    // `seed` as a new level would be.
    void NewBoard(LONG skill, ULONG level, long long seed);

    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

private:
    HeadlessGame();
    MainWindow* game_ = nullptr;  // lives until the process ends
};

// The cells of a list of pieces, to put them back after a benchmark's
// iteration moved them.
class Placement {
public:
    explicit Placement(PlayChar* const pieces[]);
    void Restore() const;

private:
    PlayChar* const* pieces_;
    std::vector<POINTL> cells_;
};
