// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The script of skreel-sim: one command a line, each run when a message
// loop of the program has nothing else to do.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "tools/sim/lines.h"

class SimScript {
public:
    SimScript(int input, std::FILE* dumps) : lines_(input), dumps_(dumps) {}

    // The headless display's idle handler: runs the next command. At the
    // end of the script, at a bad line, or when the script cannot be read
    // or the dumps cannot be written, asks the program to close.
    bool RunNext();

    // Once the program has ended: a command still waiting in the script
    // would never run, and is a bad line.
    void RefuseLinesAfterTheEnd();

    // A bad line was met.
    bool Failed() const { return failed_; }
    // The script could not be read, or the dumps not written.
    bool InputOrOutputFailed() const { return ioFailed_; }

private:
    bool Execute(std::string_view command, std::string_view argument, std::string* error);
    bool RunLine(const std::string& line);
    void Report(const std::string& problem);

    ScriptLines lines_;
    std::FILE* dumps_;
    bool failed_ = false;
    bool ioFailed_ = false;
    bool closing_ = false;
};
