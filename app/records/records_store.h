// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Tickets, runs and the tables made of them, in the database: what every
// server process sharing it agrees on. A ticket is claimed in the same
// transaction that stores its run, so that two servers racing on one
// ticket store one run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/records/database.h"
#include "replay/header_fields.h"

struct Ticket {
    std::string id;
    long skill = 211;
    std::optional<long long> level;       // the level chosen from the menu, when one was
    std::optional<std::string> dailyDay;  // "YYYY-MM-DD" for the day's board
    long long boardSecond = 0;            // the calendar second of the first board
    long long issuedMs = 0;               // the server's clock
    bool used = false;
};

// What a verified run is ranked by.
struct RunFigures {
    std::string name;
    long skill = 211;
    std::optional<std::string> dailyDay;
    unsigned long reachedLevel = 1;
    unsigned long long playedMs = 0;  // the won levels' times together
    std::vector<ReplayLevelWon> won;
    std::vector<ReplayTopScore> top20;
};

// One line of a table: for top20 `figure` is the levels completed, for the
// level bests the level and its time in ms, for the day's board the level
// reached and the time it took.
struct TableEntry {
    long long runId = 0;
    std::string name;
    long long level = 0;
    long long figure = 0;
    long long dateMs = 0;
};

// Where a stored run stands in a table: "top20", "levels" or "daily".
struct Rank {
    std::string table;
    long skill = 211;
    long long level = 0;
    long long figure = 0;
    long long rank = 0;
};

class RecordsStore {
public:
    explicit RecordsStore(Database& database) : database_(database) {}

    void AddTicket(const Ticket& ticket);
    std::optional<Ticket> FindTicket(const std::string& id);
    // Claims the ticket and stores the run with its figures, all or
    // nothing: the run's id, or nullopt when the ticket was used meanwhile.
    std::optional<long long> StoreRun(const std::string& ticketId, const RunFigures& figures,
                                      const std::string& replay, long long nowMs);
    std::vector<Rank> RanksOf(long long runId);

    std::vector<TableEntry> Top20(long skill);
    std::vector<TableEntry> LevelBests(long skill);  // levels 1 to 200, those with a time
    std::vector<TableEntry> Daily(const std::string& day, long skill);
    std::optional<std::string> ReplayText(long long runId);

    // The day's board for the skill: the one stored, or `candidate` when
    // none is yet (the first server to ask names it for all).
    long long DailyBoard(const std::string& day, long skill, long long candidate);
    // Names the day's board, replacing any: an operator's choice.
    void SetDailyBoard(const std::string& day, long skill, long long second);

    bool Remove(long long runId);
    // Stored runs with ids above `after`, in order, at most `count`.
    std::vector<std::pair<long long, std::string>> Runs(long long after, int count);

private:
    Database& database_;
};

// The highest level a table of level bests holds.
constexpr long long kMostRankedLevel = 200;
// The lines of the top-20 table and of the day's board.
constexpr long long kTableLength = 20;
