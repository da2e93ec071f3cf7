// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "replay/playback.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "scores/ScoreFile.h"
#include "world/Skill.h"

namespace {

std::string ScoreFileText(const Replay& replay) {
    std::string out;
    auto record = replay.scores.begin();
    for (int line = 1; line <= kScoreFileRecords; ++line) {
        if (record != replay.scores.end() && record->line == line)
            out += (record++)->text;
        else
            out += ScoreLineText(0, "");
        out += kScoreLineEnd;
    }
    return out;
}

bool Failed(const char* what, std::string* why) {
    *why = std::string(what) + " to play the replay in: " + std::strerror(errno);
    return false;
}

}  // namespace

std::optional<std::string> ReadReplayText(const char* path, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *why = std::string("cannot read ") + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Read a piece at a time, not into room for the largest replay made
    // at once: that room (16 MiB, zeroed) was most of a short check's
    // memory and time. One byte beyond the largest is enough to refuse it.
    std::string text;
    char piece[1 << 16];
    while (text.size() <= kMostReplayBytes) {
        in.read(piece, sizeof piece);
        text.append(piece, std::size_t(in.gcount()));
        if (!in) break;
    }
    if (in.bad()) {
        *why = std::string("cannot read ") + path + ": read error";
        return std::nullopt;
    }
    if (text.size() > kMostReplayBytes + 1) text.resize(kMostReplayBytes + 1);
    return text;
}

std::optional<Replay> LoadReplay(const char* path, std::string* why) {
    const std::optional<std::string> text = ReadReplayText(path, why);
    if (!text) return std::nullopt;
    ReplayError error;
    std::optional<Replay> replay = ReadReplay(*text, &error);
    if (!replay) {
        const std::string at = error.line > 0 ? "line " + std::to_string(error.line) + ": " : "";
        *why = std::string(path) + ": " + at + error.message;
    }
    return replay;
}

bool ReplayScoreFolder::Enter(const Replay& replay, std::string* why) {
    std::string pattern = std::filesystem::temp_directory_path() / "skreel-replay-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return Failed("cannot make a folder", why);
    path_ = pattern;
    std::ofstream scores(path_ + "/" + kScoreFileName, std::ios::binary);
    scores << ScoreFileText(replay);
    scores.close();
    if (!scores) return Failed("cannot write the score records", why);
    players_ = ScoreFilePath();
    UseScoreFile(path_ + "/" + kScoreFileName);
    return true;
}

ReplayScoreFolder::~ReplayScoreFolder() {
    if (players_) UseScoreFile(*players_);
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

int PlayRecordedGame(Replay replay, const RunProgram& program, ReplayDisplay::Pacing pacing,
                     const std::function<void(const ReplayDisplay&)>& watcher, std::string* why) {
    ReplayScoreFolder folder;
    if (!folder.Enter(replay, why)) return 2;
    auto player = std::make_unique<ReplayDisplay>(
        pm::TakeChosenDisplay(), std::move(replay.batches), replay.clock, replay.calendar, pacing);
    if (watcher) player->SetBatchWatcher([&watcher, shown = player.get()] { watcher(*shown); });
    pm::UseDisplay(std::move(player));
    // A fresh program starts at Beginner; another skill is chosen as its
    // menu item would be, setting up level 1 again from the same calendar.
    const USHORT skill = replay.skill == Skill::Beginner ? 0 : USHORT(replay.skill);
    return program(skill);
}
