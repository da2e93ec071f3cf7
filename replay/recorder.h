// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Records every game played into the replays folder, unseen by the player:
// it watches the game between two batches of the display around which it
// sits, cuts the batches into games and writes each game out when it is
// over, when the next begins, or when the program ends.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pm/display.h"
#include "replay/batch.h"
#include "replay/folder.h"
#include "replay/game_look.h"
#include "replay/recording_display.h"
#include "replay/run_watcher.h"
#include "replay/writer.h"

// The folder beside the score file.
constexpr const char* kReplayFolderName = "replays";

// A record of the score file: a score or a time, and its name.
struct ScoreFileEntry {
    ULONG number;
    std::string name;
    bool operator==(const ScoreFileEntry&) const = default;
};

// A game as far as it has been recorded.
struct GameBeingRecorded {
    explicit GameBeingRecorded(LookAtGame look) : watcher(std::move(look)) {}

    ReplayHeader header;
    ReplayBodyWriter body;
    RunWatcher watcher;
    ULONG lastClock = 0;
    std::vector<ScoreFileEntry> recordsAtStart;
};

class GameRecorder {
public:
    // game: the recording program as --version names it; look: the game
    // as it stands, looked at whenever a batch ends.
    GameRecorder(std::string game, std::filesystem::path folder, LookAtGame look);

    // The display the program is to use: `inner`, recorded.
    std::unique_ptr<pm::Display> Around(std::unique_ptr<pm::Display> inner);

    // The program has ended: the game in progress is written as far as its
    // last batch went, and every game is on disk when this returns.
    void Finish();

private:
    void BatchEnded(const ReplayBatch& batch, ULONG clock);
    void Begin(long long calendar, ULONG clock, long skill);
    void Add(const ReplayBatch& batch, ULONG clock);
    void End();

    std::string gameName_;
    ReplayFolder folder_;
    LookAtGame look_;
    RecordingDisplay* display_ = nullptr;
    std::optional<GameBeingRecorded> game_;
    ULONG gamesSeen_ = 0;
};
