// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What the command line asks of the program.
#pragma once

#include <string>

struct CommandLine {
    enum class Action { Play, Replay, Help, Version, Refuse };
    Action action = Action::Play;
    int scale = 0;        // --scale N (1 to 8), or 0: the desktop's
    std::string replay;   // --replay FILE: the recorded game to watch
    std::string world;    // --world URL: the world records server to enter the games at
    std::string problem;  // why the line is refused
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// What --help, --version and a refused line print.
extern const char* const kHelpText;
extern const char* const kUsageLine;
std::string VersionText();
