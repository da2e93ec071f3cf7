// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A replay: a header that says where the run started and what it achieved,
// then the run itself. Format 1 is a skreel-sim script whose header lines
// are comments to it; format 2, what the game records as it is played, is
// a list of batches (replay/batch.h). The reader checks the whole file
// before anything of it is played, so that a damaged or hand-made file is
// refused with the line at fault instead of being played into a state
// nobody can explain.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "replay/batch.h"
#include "replay/header_fields.h"

// Format 1: a skreel-sim script; format 2: batches.
constexpr int kReplayScriptFormat = 1;
constexpr int kReplayBatchFormat = 2;

// Larger files are refused unread: a game of hours stays far below this.
constexpr std::size_t kMostReplayBytes = 16 * 1024 * 1024;
// Every tick and every command is played; past these a hand-made file
// would keep the check busy for minutes. A real game ticks about sixty
// times a second (this is nine hours of play), types names of at most 21
// characters, and seldom opens the menu: each choice repaints the window.
constexpr std::uint64_t kMostReplayEvents = 2'000'000;  // ticks, commands, typed characters
constexpr std::uint64_t kMostReplayMenuChoices = 10'000;
constexpr std::size_t kMostReplayTypedBytes = 256;  // in one `type` or `x` line

struct Replay {
    int format = kReplayScriptFormat;
    std::string game;        // the program that recorded it, e.g. "pmSkreel 1.00"
    long long calendar = 0;  // skreel-sim's --calendar and --clock
    std::uint32_t clock = 0;
    long skill = Skill::Beginner;         // format 2: the skill chosen before the first batch
    std::vector<ReplayScoreLine> scores;  // the score file's records at the start
    std::vector<ReplayLevelWon> won;      // claimed, in the order they were won
    std::vector<ReplayTopScore> top20;    // claimed, one for each capture from level 2
    ReplayEnd end;                        // claimed
    std::vector<ReplayBatch> batches;     // format 2: the whole run
};

struct ReplayError {
    int line;  // from 1; 0 for the file as a whole
    std::string message;
};

// Reads and checks a whole replay; on a fault, *error says where and why.
std::optional<Replay> ReadReplay(std::string_view text, ReplayError* error);
