// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// skreel-sim of this build, as the sim tests run it: the build gives its
// path in SKREEL_SIM_PATH.
#pragma once

#include <string>

#include "tests/support/sim_runner.h"

inline RunResult RunSim(const std::string& script, const RunSetup& setup = {}) {
    return RunProgram(SKREEL_SIM_PATH, script, setup);
}

// skreel-sim --verify of the replay given on standard input.
inline RunResult VerifyReplay(const std::string& replay, const RunSetup& setup = {}) {
    RunSetup withFile = setup;
    withFile.arguments = {"--verify", "/dev/stdin"};
    return RunSim(replay, withFile);
}
