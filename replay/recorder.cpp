// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "replay/recorder.h"

#include <cstring>

#include "scores/ScoreFile.h"

namespace {

constexpr int kTopLines = 3 * kTopEntries;

// A line break in a name would end the header line early.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

std::vector<ScoreFileEntry> RecordsNow() {
    std::vector<ScoreFileEntry> records;
    for (int line = 0; line < kScoreFileRecords; ++line) {
        const ScoreRecord record = ScoreFileRecord(line);
        records.push_back(
            {*record.number, std::string(record.name, strnlen(record.name, kNameSize - 1))});
    }
    return records;
}

// Who set what: the records the game changed.
ReplayName NameOf(const GameBeingRecorded& game, const std::vector<ScoreFileEntry>& now) {
    ReplayName name;
    name.calendar = game.header.calendar;
    name.skill = game.header.skill;
    name.level = game.watcher.end().level;
    const std::vector<ScoreFileEntry>& then = game.recordsAtStart;
    // A best time set changes its own line; an entry in a top-20 table
    // moves the ones below it, so the first line that differs is the new one.
    for (int line = kTopLines; line < kScoreFileRecords; ++line) {
        if (now[line] == then[line]) continue;
        name.bestMs = now[line].number;
        name.player = now[line].name;
    }
    for (int line = 0; line < kTopLines; ++line) {
        if (now[line] == then[line]) continue;
        name.top20 = true;
        name.player = now[line].name;
        break;
    }
    return name;
}

}  // namespace

GameRecorder::GameRecorder(std::string game, std::filesystem::path folder, LookAtGame look,
                           std::uint64_t mostEvents, GameWatchers watchers)
    : gameName_(std::move(game)),
      folder_(std::move(folder)),
      look_(std::move(look)),
      mostEvents_(mostEvents),
      watchers_(std::move(watchers)) {
    folder_.RemoveLeftovers();
}

std::unique_ptr<pm::Display> GameRecorder::Around(std::unique_ptr<pm::Display> inner) {
    auto display = std::make_unique<RecordingDisplay>(
        std::move(inner),
        [this](const ReplayBatch& batch, ULONG clock) { BatchEnded(batch, clock); });
    display_ = display.get();
    return display;
}

void GameRecorder::BatchEnded(const ReplayBatch& batch, ULONG clock) {
    const std::optional<GameLook> look = look_();
    if (!look) return;
    if (look->gamesBegun != gamesSeen_) {
        // The first board is set up before the program first waits: that
        // game is all of batch 0. A later one begins within a batch whose
        // input before it belongs to the game before: its recording starts
        // from the clock and calendar at the batch's end.
        const bool first = gamesSeen_ == 0;
        gamesSeen_ = look->gamesBegun;
        End();
        const long long calendar = batch.calendar ? *batch.calendar : display_->CalendarSeconds();
        if (first) {
            Begin(calendar, clock, look->at.skill);
            Add(batch, clock);
        } else {
            const ULONG now = display_->Milliseconds();
            Begin(calendar, now, look->at.skill);
            // The set-up's own batch: what a fresh program reads at its start.
            Add(ReplayBatch{0, calendar, {}, false}, now);
        }
        game_->watcher.Look();
        return;
    }
    if (!game_) return;
    Add(batch, clock);
    if (!game_->cut) game_->watcher.Look();
    // Over once the name and score dialogs of the capture have closed.
    if (look->at.state == "Caught" && !look->dialogOpen) {
        End();
    } else if (writeAtBatchEnd_) {
        writeAtBatchEnd_ = false;
        Write();
    }
}

void GameRecorder::Begin(long long calendar, ULONG clock, long skill) {
    game_.emplace(look_, mostEvents_);
    if (watchers_.begun) watchers_.begun();
    game_->number = gamesSeen_;
    game_->header.game = gameName_;
    game_->header.calendar = calendar;
    game_->header.clock = clock;
    game_->header.skill = skill;
    game_->lastClock = clock;
    game_->recordsAtStart = RecordsNow();
    for (int line = 0; line < kScoreFileRecords; ++line) {
        const ScoreFileEntry& record = game_->recordsAtStart[line];
        if (record.number != 0 || !record.name.empty())
            game_->header.scores.push_back(
                {line + 1, ScoreLineText(record.number, OneLine(record.name))});
    }
}

void GameRecorder::Add(const ReplayBatch& batch, ULONG clock) {
    if (game_->cut) return;
    ReplayBatch relative = batch;
    relative.clockDelta = clock - game_->lastClock;
    if (!game_->body.Add(relative)) {
        game_->cut = true;
        return;
    }
    game_->lastClock = clock;
}

std::string GameRecorder::Text() {
    GameBeingRecorded& game = *game_;
    game.header.batches = game.body.batches();
    game.header.spanMs = game.body.spanMs();
    game.header.won = game.watcher.won();
    game.header.top20 = game.watcher.scores();
    game.header.end = game.watcher.end();
    game.header.cut = game.cut;
    return ReplayHeaderText(game.header) + game.body.Text();
}

void GameRecorder::Write() {
    folder_.Keep(NameOf(*game_, RecordsNow()), Text(), game_->number);
    game_->written = true;
}

void GameRecorder::End() {
    if (!game_) return;
    // A game in which the hero never moved is no game to watch: a start
    // closed again at once would push the played ones out of the folder.
    const bool played = game_->watcher.played();
    if (played || game_->written) Write();
    if (watchers_.ended) watchers_.ended({Text(), NameOf(*game_, RecordsNow()).player, played});
    game_.reset();
    writeAtBatchEnd_ = false;
}

void GameRecorder::RecordMade() {
    if (!game_) return;
    Write();
    // On disk before the record is: a record never stands without its game.
    folder_.Flush();
    writeAtBatchEnd_ = true;
}

void GameRecorder::Finish() {
    End();
    folder_.Flush();
}
