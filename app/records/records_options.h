// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// pmskreel-records' command line: serve (the default), or one of the
// operator's commands, which work on the database directly and exist
// nowhere else (nothing of them over HTTP).
#pragma once

#include <optional>
#include <string>

#include "app/records/records_server.h"
#include "app/records/verifier_pool.h"

struct RecordsOptions {
    enum class Command { Serve, Remove, Check, Help, Version } command = Command::Serve;
    std::string database;
    long long runId = 0;  // remove
    ServerSettings server;
    VerifierSettings verifiers;
};

// The options, or nullopt with *why set.
std::optional<RecordsOptions> ParseRecordsOptions(int argc, char** argv, std::string* why);

extern const char* const kRecordsUsage;
