// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <cstdio>
#include <string>

#include "pm/display.h"
#include "shell/CommandLine.h"
#include "shell/Program.h"

// Turns the command line into one outcome: help or version text on stdout with status 0, a refusal
// on stderr with status 2, or a recorded game whose own status is returned.
int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(argc, argv);
    switch (line.action) {
    case CommandLine::Action::Help: std::fputs(kHelpText, stdout); return 0;
    case CommandLine::Action::Version: std::fputs(VersionText().c_str(), stdout); return 0;
    case CommandLine::Action::Refuse:
        std::fprintf(stderr, "pmskreel: %s\n%s", line.problem.c_str(), kUsageLine);
        return 2;
    case CommandLine::Action::Play: break;
    }
    pm::SetWindowScale(line.scale);
    std::string game = VersionText();
    // Takes off exactly one character, and needs the text not to be empty.
    game.pop_back();  // its line end
    return RecordedSkreelMain(game);
}
