// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The program from start to end, shared by the real executable and the
// headless driver (which chooses its display before calling it).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "pm/pm.h"
#include "replay/game_look.h"
#include "replay/recorder.h"
#include "replay/replay_file.h"

// Attaches the program's resources, loads the scores, starts up, runs the
// message loop, shuts down and saves the scores. firstCommand, when not 0,
// is a menu command the game window gets before anything else, as if
// chosen from its menu (a replay's skill). `played` is called when the
// message loop has ended, before the scores are saved. `recordMade` is
// called as each record is made, before the scores are saved then. The
// exit status: 0, or 1 when start-up failed or the run ends with records
// it could not save.
int SkreelMain(USHORT firstCommand = 0, const std::function<void()>& played = {},
               const std::function<void()>& recordMade = {});

// SkreelMain on the display chosen (the real one by default) with every
// game recorded into the replays folder beside the score file. A game start
// hook set beforehand (MainWindow::StartHook) is asked as each game starts,
// and the second it answers is the calendar of that game. game: the
// program as --version names it; mostEvents: what one game's replay may
// hold at most, as its reader counts (tests make it small); watchers: told
// as each game's recording begins and ends.
int RecordedSkreelMain(const std::string& game, std::uint64_t mostEvents = kMostReplayEvents,
                       GameWatchers watchers = {});

// The game as the recorder and the watcher of a run see it (LookAtGame).
std::optional<GameLook> LookAtTheGame();
