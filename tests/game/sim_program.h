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
