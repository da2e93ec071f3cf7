// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/WorldPlay.h"
#include "pm/display.h"
#include "pm/real_display.h"
#include "replay/playback.h"
#ifdef __EMSCRIPTEN__
#include "WebPage.h"
#endif

namespace {

// Nothing of the game is recorded meanwhile, and a file that cannot be
// played is refused before any window opens.
int WatchReplay(const std::string& path) {
    std::string why;
    const std::optional<Replay> replay = LoadReplay(path.c_str(), &why);
    // A batch script loads well but is no recorded game. Its refusal goes into `why`, so that it
    // leaves by the same exit as a failed load.
    if (replay && replay->format != kReplayBatchFormat)
        why = path +
              ": a script for skreel-sim, not a recorded game: check it with "
              "skreel-sim --verify " +
              path;
    if (!why.empty()) {
        std::fprintf(stderr, "pmskreel: %s\n", why.c_str());
        return 2;
    }
    // `replay` is dereferenced unchecked: this relies on LoadReplay filling `why` whenever it
    // returns nothing.
    const int status = PlayRecordedGame(
        *replay, [](USHORT firstCommand) { return SkreelMain(firstCommand); },
        ReplayDisplay::Pacing::Watching, nullptr, &why);
    // A reason given during playback is printed, but the exit status stays the one
    // PlayRecordedGame returned.
    if (!why.empty()) std::fprintf(stderr, "pmskreel: %s\n", why.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(argc, argv);
    // Help, version and a refused command line return from here, before a display is made; just
    // the two playing actions go on.
    switch (line.action) {
    case CommandLine::Action::Help: std::fputs(kHelpText, stdout); return 0;
    case CommandLine::Action::Version: std::fputs(VersionText().c_str(), stdout); return 0;
    case CommandLine::Action::Refuse:
        std::fprintf(stderr, "pmskreel: %s\n%s", line.problem.c_str(), kUsageLine);
        return 2;
    case CommandLine::Action::Play:
    case CommandLine::Action::Replay: break;
    }
    pm::UseDisplay(pm::MakeRealDisplay());
    pm::SetWindowScale(line.scale);
#ifdef __EMSCRIPTEN__
    ConnectWebPage();
#endif
    if (line.action == CommandLine::Action::Replay) return WatchReplay(line.replay);
    std::string game = VersionText();
    // pop_back needs a text that is not empty, so VersionText must keep ending in a line end.
    game.pop_back();  // its line end
    return PlayRecorded(game, line.world);
}
