// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A recorded game played again, watched in the window or checked headless:
// one start for both, so that what the viewer sees and what the check
// finds cannot drift apart. The game plays from the score records it
// started with, in a folder of its own that is removed at the end, so the
// player's own score file is neither read nor written.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "pm/display.h"
#include "replay/replay_display.h"
#include "replay/replay_file.h"

// The whole file as it was read, or nullopt with *why set ("cannot read
// FILE: reason"); a file larger than any replay is refused unread.
std::optional<std::string> ReadReplayText(const char* path, std::string* why);
// The file read and checked, or nullopt with *why naming the file and the
// line at fault.
std::optional<Replay> LoadReplay(const char* path, std::string* why);

// Holds the records a replay started with as the score file the program
// uses (UseScoreFile), in a folder of its own, for as long as it lives.
class ReplayScoreFolder {
public:
    ReplayScoreFolder() = default;
    ReplayScoreFolder(const ReplayScoreFolder&) = delete;
    ReplayScoreFolder& operator=(const ReplayScoreFolder&) = delete;
    ~ReplayScoreFolder();

    bool Enter(const Replay& replay, std::string* why);

private:
    std::string path_;
    std::optional<std::string> players_;  // the score file it stands in for
};

// Runs the program, which sits above this layer, on the display chosen,
// with the menu command `firstCommand` (a skill) chosen first when it is
// not 0; the program's exit status.
using RunProgram = std::function<int(USHORT firstCommand)>;

// Plays a replay of batches through the player, on the display chosen
// (the real one by default, the headless one for a check), the replay's
// skill chosen before its first batch; watcher, when given, looks as each
// batch ends (ReplayDisplay::SetBatchWatcher). The program's exit status,
// or 2 with *why set when there is no folder to play in. The replay is
// taken, its batches handed to the player rather than copied: a long run's
// batches are most of a check's memory.
int PlayRecordedGame(Replay replay, const RunProgram& program, ReplayDisplay::Pacing pacing,
                     const std::function<void(const ReplayDisplay&)>& watcher, std::string* why);
