// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Runs skreel-sim (or pmskreel) in a fresh directory of its own and collects
// what it leaves: exit status, standard output and error, the score file.
// The program's path comes from the caller, whose build knows where the
// programs of this build are.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
    std::optional<std::string> scoreFile;  // pmSkreel.Scr after the run
};

struct RunSetup {
    std::vector<std::string> arguments = {};
    std::optional<std::string> scoreFile = {};  // pmSkreel.Scr before the run
    std::vector<std::string> environment = {};  // NAME=VALUE, or NAME alone to unset
    std::string keepFile = {};                  // a file the run writes, copied out
    std::string keepAs = {};                    // ... to this path
};

// `input` is the program's standard input.
RunResult RunProgram(const std::string& program, const std::string& input,
                     const RunSetup& setup = {});

// The bytes of a score file whose every record is empty but the given lines
// (numbered from 1), each given without its line end.
std::string ScoreFileWith(const std::vector<std::pair<int, std::string>>& lines);
