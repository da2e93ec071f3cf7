// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Records every game played into the replays folder, unseen by the player:
// it watches the game between two batches of the display around which it
// sits, cuts the batches into games and writes each game out when it is
// over, when the next begins, or when the program ends.
#pragma once

#include <filesystem>
#include <functional>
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
    GameBeingRecorded(LookAtGame look, std::uint64_t mostEvents)
        : body(mostEvents), watcher(std::move(look)) {}

    ReplayHeader header;
    ReplayBodyWriter body;
    RunWatcher watcher;
    ULONG lastClock = 0;
    // The body is full: the game went on past what a replay holds, and
    // what it achieved is told as far as the body goes.
    bool cut = false;
    std::vector<ScoreFileEntry> recordsAtStart;
    unsigned long number = 0;  // among the games of the run
    bool written = false;      // handed to the folder at least once
};

// A game as the recorder saw it end, for whoever sends it on.
struct EndedGame {
    std::string text;     // its whole replay
    std::string player;   // the name of a record it made, or empty
    bool played = false;  // the hero moved: a game to watch at all
};

// Told as the recorder begins a game and as it ends one, in the order the
// games were played.
struct GameWatchers {
    std::function<void()> begun;
    std::function<void(const EndedGame&)> ended;
};

class GameRecorder {
public:
    // game: the recording program as --version names it; look: the game
    // as it stands, looked at whenever a batch ends; mostEvents: what one
    // game's body may hold, as the reader counts it.
    GameRecorder(std::string game, std::filesystem::path folder, LookAtGame look,
                 std::uint64_t mostEvents = kMostReplayEvents, GameWatchers watchers = {});

    // The display the program is to use: `inner`, recorded.
    std::unique_ptr<pm::Display> Around(std::unique_ptr<pm::Display> inner);

    // The calendar of the recorded program from now on
    // (RecordingDisplay::StartCalendarAt).
    void StartCalendarAt(std::optional<long long> second) { display_->StartCalendarAt(second); }

    // A record has just been made: the game in progress is written at once
    // as far as its last whole batch went, and again when the batch in
    // which the record was made has ended.
    void RecordMade();

    // The program has ended: the game in progress is written as far as its
    // last batch went, and every game is on disk when this returns.
    void Finish();

private:
    void BatchEnded(const ReplayBatch& batch, ULONG clock);
    void Begin(long long calendar, ULONG clock, long skill);
    void Add(const ReplayBatch& batch, ULONG clock);
    // The game's replay as far as it went, its header brought up to date.
    std::string Text();
    void Write();
    void End();

    std::string gameName_;
    ReplayFolder folder_;
    LookAtGame look_;
    RecordingDisplay* display_ = nullptr;
    std::optional<GameBeingRecorded> game_;
    ULONG gamesSeen_ = 0;
    std::uint64_t mostEvents_;
    GameWatchers watchers_;
    bool writeAtBatchEnd_ = false;
};
