// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The records server's HTTP side: tickets, runs, the tables as JSON and
// as a page, the replays, and the browser page when it is given one.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/records/records_store.h"
#include "app/records/run_timing.h"
#include "app/records/verifier_pool.h"
#include "replay/replay_file.h"

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: any free port, reported on standard output
    std::string pageFolder;
    TimingRules timing;
    int requestsPerMinute = 120;  // POSTs from one address
    int threads = 32;
    // Every ticket starts on this second instead of the server's clock: a
    // contest where everyone plays one board, or a rehearsal.
    std::optional<long long> fixedBoard;
};

// Answers until SIGTERM or SIGINT; 0 then, 1 when it cannot listen.
int ServeRecords(const ServerSettings& settings, RecordsStore& store, VerifierPool& verifiers);

// The body of a run's submission: the largest replay with its JSON escapes.
constexpr std::size_t kMostRequestBytes = 2 * kMostReplayBytes + 64 * 1024;
