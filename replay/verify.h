// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// skreel-sim --verify: plays a replay headless, from the score records it
// started with, and compares what the run achieved with what the file
// claims.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "replay/game_look.h"
#include "replay/playback.h"

// What the check needs of the program, which sits above this layer.
struct CheckedProgram {
    std::string version;  // as --version prints it, its line end too
    RunProgram run;
    LookAtGame look;
    // Plays the script read from the file `script` as skreel-sim plays any,
    // its dumps written to out, calling lookBetween whenever the program
    // waits for the next command; false when the script fails.
    std::function<bool(int script, std::FILE* out, const std::function<void()>& lookBetween)>
        runScript;
};

// 0 when the run matches its claims, 1 when it does not, 2 when the file
// is malformed or cannot be checked. What the run achieved goes to out,
// the reasons for 1 and 2 to standard error.
int CheckReplay(const char* path, std::FILE* out, const CheckedProgram& program);
