// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The text of a recorded game: the header of format 2 and the body of
// batches (batch.h gives the grammar of both sides).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "replay/batch.h"
#include "replay/header_fields.h"

struct ReplayHeader {
    std::string game;  // the recording program's --version text, e.g. "pmSkreel 1.0.0"
    long long calendar = 0;
    std::uint32_t clock = 0;
    long skill = Skill::Beginner;
    std::uint64_t batches = 0;
    std::uint64_t spanMs = 0;  // from the start clock to the last batch's
    std::vector<ReplayScoreLine> scores;
    std::vector<ReplayLevelWon> won;
    std::vector<ReplayTopScore> top20;
    ReplayEnd end;
};

std::string ReplayHeaderText(const ReplayHeader& header);

// Builds the body batch by batch, holding a run of tick-only batches back
// until something else ends it.
class ReplayBodyWriter {
public:
    void Add(const ReplayBatch& batch);
    // The body so far, the pending run of ticks included.
    std::string Text() const;

    std::uint64_t batches() const { return batches_; }
    std::uint64_t spanMs() const { return spanMs_; }

private:
    std::string text_;
    std::string tickRun_;
    std::uint64_t batches_ = 0;
    std::uint64_t spanMs_ = 0;
};
