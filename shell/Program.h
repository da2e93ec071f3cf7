// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The program from start to end, shared by the real executable and the
// headless driver (which chooses its display before calling it).
#pragma once

#include <functional>
#include <string>

// Attaches the program's resources, loads the scores, starts up, runs the
// message loop, shuts down and saves the scores. The exit status: 0, or 1
// when start-up failed. `played` is called when the message loop has ended,
// before the scores are saved.
int SkreelMain(const std::function<void()>& played = {});

// SkreelMain on the display chosen (the real one by default) with every
// game recorded into the replays folder beside the score file. game: the
// program as --version names it.
int RecordedSkreelMain(const std::string& game);
