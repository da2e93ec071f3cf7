// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The program from start to end, shared by the real executable and the
// headless driver (which chooses its display before calling it).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "pm/pm.h"
#include "replay/game_look.h"

// Attaches the program's resources, loads the scores, starts up, runs the
// message loop, shuts down and saves the scores. firstCommand, when not 0,
// is a menu command the game window gets before anything else, as if
// chosen from its menu (a replay's skill). `played` is called when the
// message loop has ended, before the scores are saved. The exit status: 0,
// or 1 when start-up failed.
int SkreelMain(USHORT firstCommand = 0, const std::function<void()>& played = {});

// SkreelMain on the display chosen (the real one by default) with every
// game recorded into the replays folder beside the score file. game: the
// program as --version names it.
int RecordedSkreelMain(const std::string& game);

// The game as the recorder and the watcher of a run see it (LookAtGame).
std::optional<GameLook> LookAtTheGame();
