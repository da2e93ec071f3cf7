// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The records server of this build, started by a test on a free loopback
// port over a database of the test's own (an SQLite file, or a database of
// a PostgreSQL cluster the test started), and the runs the tests send it.
#pragma once

#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/postgres_cluster.h"
#include "tests/support/replay_file_builder.h"
#include "tests/support/temp_folder.h"

enum class Backend { Sqlite, Postgres };

// A database for the test's servers, shared by all of them.
class TestDatabase {
public:
    explicit TestDatabase(Backend backend);
    const std::string& address() const { return address_; }
    const std::filesystem::path& folder() const { return folder_.path(); }

private:
    TempFolder folder_{"records-"};
    std::string address_;
};

struct Answer {
    int status = 0;  // 0 when there was no answer
    nlohmann::json body;
    std::string text;
};

class RecordsServer {
public:
    RecordsServer(const TestDatabase& database, std::vector<std::string> options = {});

    Answer Post(const std::string& path, const nlohmann::json& body) const;
    Answer Get(const std::string& path) const;
    // A ticket's answer for the skill ("beginner"), or for the day's board.
    nlohmann::json Ticket(const std::string& skill = "beginner", bool daily = false) const;
    Answer Submit(const std::string& ticket, const std::string& replay,
                  const std::string& name = "Ann") const;

    ChildProcess& process() { return *process_; }
    int port() const { return port_; }

private:
    TempFolder folder_{"records-server-"};
    std::unique_ptr<ChildProcess> process_;
    int port_ = 0;
};

// Runs pmskreel-records with the arguments to its end; status and output.
struct CommandResult {
    int status;
    std::string output;
};
CommandResult RunRecordsCommand(const std::vector<std::string>& arguments);

// A run that only looks at its first board for `ms` and ends: nothing won,
// level 1 reached. True of any board.
ReplayFileBuilder StandingRun(long long calendar, std::uint32_t ms = 16);

// A Beginner level 1 that one step wins, from kTrappedSeed; the hero then
// caught on the first step of level 2, whose board is read `seconds` after
// the start, as the clock runs. The level's time and the figures claimed
// are those the game gives.
struct WinningRun {
    ReplayFileBuilder game;
    std::uint32_t levelMs;
    const char* key;  // the step on level 2 that is caught
};
// claimedMs, when given, is claimed for level 1 instead of the true time.
WinningRun WinAndCatch(long long claimedMs = -1);
