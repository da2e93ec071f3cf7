// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/records/records_store.h"

namespace {

// Keeps tickets, runs and the tables drawn from them in SQL, with each method running its
// statements in one transaction. A ticket row is added unused; storing a run claims it and writes
// the run plus the rows it is ranked by, either level times and top scores or, for a day's run,
// just the run itself. The tables and ranks are computed by queries when asked for, so no stored
// rank needs updating. Fields arrive as optional text, and the helpers at the top turn them into
// numbers and table entries.
SqlValue Optional(const std::optional<std::string>& text) {
    return text ? SqlValue(*text) : SqlValue(nullptr);
}

// NULL becomes 0, so a column where NULL and 0 differ, such as a ticket's level, must be tested
// before it is passed here.
long long Number(const std::optional<std::string>& field) { return field ? std::stoll(*field) : 0; }

// Rows of (run id, name, level, figure, date).
std::vector<TableEntry> Entries(const std::vector<SqlRow>& rows) {
    // Fields are taken by position, so each query that ends here must select its columns in
    // exactly this order; Top20 puts a literal 0 where it has no level.
    std::vector<TableEntry> entries;
    for (const SqlRow& row : rows)
        entries.push_back(
            {Number(row[0]), row[1].value_or(""), Number(row[2]), Number(row[3]), Number(row[4])});
    return entries;
}

}  // namespace

// The row starts with used = 0 whatever ticket.used says. A missing level or day is written as
// NULL, which FindTicket turns back into an empty optional.
void RecordsStore::AddTicket(const Ticket& ticket) {
    database_.Transaction([&](SqlSession& session) {
        session.Query(
            "INSERT INTO tickets (id, skill, level, daily_day, board_second, issued_ms, used)"
            " VALUES ($1, $2, $3, $4, $5, $6, 0)",
            {ticket.id, (long long)ticket.skill,
             ticket.level ? SqlValue(*ticket.level) : SqlValue(nullptr), Optional(ticket.dailyDay),
             ticket.boardSecond, ticket.issuedMs});
    });
}

// The answer is a snapshot: the ticket may be claimed right after, so used == false is a hint for
// an early refusal and StoreRun decides.
std::optional<Ticket> RecordsStore::FindTicket(const std::string& id) {
    std::vector<SqlRow> rows;
    database_.Transaction([&](SqlSession& session) {
        rows = session.Query(
            "SELECT skill, level, daily_day, board_second, issued_ms, used FROM tickets"
            " WHERE id = $1",
            {id});
    });
    if (rows.empty()) return std::nullopt;
    const SqlRow& row = rows[0];
    Ticket ticket{id,
                  long(Number(row[0])),
                  std::nullopt,
                  row[2],
                  Number(row[3]),
                  Number(row[4]),
                  Number(row[5]) != 0};
    // Set apart from the rest because Number would turn NULL into level 0, and "no level chosen"
    // would be lost.
    if (row[1]) ticket.level = Number(row[1]);
    return ticket;
}

// Claim, run and ranking rows share one transaction, so a failed insert does not leave a used
// ticket without its run. An unknown ticket gives nullopt just as a used one does, since the
// UPDATE matches no row in either case.
std::optional<long long> RecordsStore::StoreRun(const std::string& ticketId,
                                                const RunFigures& figures,
                                                const std::string& replay, long long nowMs) {
    std::optional<long long> runId;
    database_.Transaction([&](SqlSession& session) {
        // The claim takes the ticket's row lock: a second claim waits for
        // this transaction and then finds the ticket used.
        if (session
                .Query("UPDATE tickets SET used = 1 WHERE id = $1 AND used = 0 RETURNING id",
                       {ticketId})
                .empty())
            return;
        // The new id is needed at once, as the ranking rows below refer to it.
        const long long id = FirstNumber(session.Query(
            "INSERT INTO runs (ticket, name, skill, daily_day, reached_level, played_ms,"
            " submitted_ms, replay) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) RETURNING id",
            {ticketId, figures.name, (long long)figures.skill, Optional(figures.dailyDay),
             (long long)figures.reachedLevel, (long long)figures.playedMs, nowMs, replay}));
        // The day's board ranks a run of its own: its level bests and
        // top-20 place were played on a board known in advance.
        if (!figures.dailyDay) {
            // A replay may hold levels of another skill or above 200; those get no row here. With
            // skill 211, a win at level 201 adds nothing to the level times.
            for (const ReplayLevelWon& won : figures.won)
                if (won.skill == figures.skill && won.level <= kMostRankedLevel)
                    session.Query(
                        "INSERT INTO level_times (run_id, skill, level, ms, submitted_ms)"
                        " VALUES ($1, $2, $3, $4, $5)",
                        {id, (long long)won.skill, (long long)won.level, (long long)won.ms, nowMs});
            // One replay can carry several top scores, and each of the run's own skill becomes a
            // row, so a run may appear more than once in the top 20.
            for (const ReplayTopScore& top : figures.top20)
                if (top.skill == figures.skill)
                    session.Query(
                        "INSERT INTO top_scores (run_id, skill, levels, submitted_ms)"
                        " VALUES ($1, $2, $3, $4)",
                        {id, (long long)top.skill, (long long)top.levels, nowMs});
        }
        runId = id;
    });
    return runId;
}

// A rank is 1 plus the number of rows ahead, counted over everything stored, so it can be 57
// although a table shows 20 lines. StoreRun writes ranking rows for ordinary runs only, so a day's
// run gets a "daily" rank and the others get "levels" and "top20".
std::vector<Rank> RecordsStore::RanksOf(long long runId) {
    std::vector<Rank> ranks;
    database_.Transaction([&](SqlSession& session) {
        // Only a smaller time counts as ahead, so equal times share a rank: 900, 900 and 950 ms
        // rank 1, 1 and 3.
        for (const SqlRow& row :
             session.Query("SELECT l.skill, l.level, l.ms, 1 + (SELECT COUNT(*) FROM level_times o"
                           "  WHERE o.skill = l.skill AND o.level = l.level AND o.ms < l.ms)"
                           " FROM level_times l WHERE l.run_id = $1 ORDER BY l.level",
                           {runId}))
            ranks.push_back(
                {"levels", long(Number(row[0])), Number(row[1]), Number(row[2]), Number(row[3])});
        // Ties go to the earlier submission, then to the lower run id. This must stay the order
        // Top20 sorts by, or the rank told to a player would differ from the place shown.
        for (const SqlRow& row : session.Query(
                 "SELECT t.skill, t.levels, 1 + (SELECT COUNT(*) FROM top_scores o"
                 "  WHERE o.skill = t.skill AND (o.levels > t.levels OR (o.levels = t.levels"
                 "  AND (o.submitted_ms < t.submitted_ms OR (o.submitted_ms = t.submitted_ms"
                 "  AND o.run_id < t.run_id)))))"
                 " FROM top_scores t WHERE t.run_id = $1 ORDER BY t.levels",
                 {runId}))
            ranks.push_back({"top20", long(Number(row[0])), 0, Number(row[1]), Number(row[2])});
        // Here the higher level leads, then the shorter time, the earlier submission and the lower
        // id, as in Daily. Level 9 in 80000 ms is ahead of level 8 in 50000 ms.
        for (const SqlRow& row : session.Query(
                 "SELECT r.skill, r.reached_level, r.played_ms, 1 + (SELECT COUNT(*) FROM runs o"
                 "  WHERE o.daily_day = r.daily_day AND o.skill = r.skill AND"
                 "  (o.reached_level > r.reached_level OR (o.reached_level = r.reached_level AND"
                 "  (o.played_ms < r.played_ms OR (o.played_ms = r.played_ms AND"
                 "  (o.submitted_ms < r.submitted_ms OR (o.submitted_ms = r.submitted_ms AND"
                 "  o.id < r.id)))))))"
                 " FROM runs r WHERE r.id = $1 AND r.daily_day IS NOT NULL",
                 {runId}))
            ranks.push_back(
                {"daily", long(Number(row[0])), Number(row[1]), Number(row[2]), Number(row[3])});
    });
    return ranks;
}

// The sort ends on the run id, so that runs equal in levels and time keep a fixed order from one
// request to the next.
std::vector<TableEntry> RecordsStore::Top20(long skill) {
    std::vector<SqlRow> rows;
    database_.Transaction([&](SqlSession& session) {
        rows = session.Query(
            "SELECT r.id, r.name, 0, t.levels, t.submitted_ms FROM top_scores t"
            " JOIN runs r ON r.id = t.run_id WHERE t.skill = $1"
            " ORDER BY t.levels DESC, t.submitted_ms, t.run_id LIMIT $2",
            {(long long)skill, kTableLength});
    });
    return Entries(rows);
}

std::vector<TableEntry> RecordsStore::LevelBests(long skill) {
    std::vector<SqlRow> rows;
    // One index probe a level: the best of each, whatever the table holds.
    database_.Transaction([&](SqlSession& session) {
        // The recursive part counts from 1 to $2, and the inner SELECT picks one run for each
        // level. A level without times gets a NULL run id, which the joins drop: with times at
        // levels 1 and 3 only, two entries come back.
        rows = session.Query(
            "WITH RECURSIVE levels (level) AS (SELECT 1 UNION ALL"
            "  SELECT level + 1 FROM levels WHERE level < $2),"
            " best AS (SELECT v.level AS level, (SELECT l.run_id FROM level_times l"
            "  WHERE l.skill = $1 AND l.level = v.level"
            "  ORDER BY l.ms, l.submitted_ms, l.run_id LIMIT 1) AS run_id FROM levels v)"
            " SELECT r.id, r.name, b.level, l.ms, l.submitted_ms FROM best b"
            " JOIN level_times l ON l.run_id = b.run_id AND l.level = b.level AND l.skill = $1"
            " JOIN runs r ON r.id = b.run_id ORDER BY b.level",
            {(long long)skill, kMostRankedLevel});
    });
    return Entries(rows);
}

// Gives an empty list for a day or skill without runs; day must be written just as the tickets
// store it, since it is compared as text.
std::vector<TableEntry> RecordsStore::Daily(const std::string& day, long skill) {
    std::vector<SqlRow> rows;
    database_.Transaction([&](SqlSession& session) {
        rows = session.Query(
            "SELECT id, name, reached_level, played_ms, submitted_ms FROM runs"
            " WHERE daily_day = $1 AND skill = $2"
            " ORDER BY reached_level DESC, played_ms, submitted_ms, id LIMIT $3",
            {day, (long long)skill, kTableLength});
    });
    return Entries(rows);
}

std::optional<std::string> RecordsStore::ReplayText(long long runId) {
    std::vector<SqlRow> rows;
    database_.Transaction([&](SqlSession& session) {
        rows = session.Query("SELECT replay FROM runs WHERE id = $1", {runId});
    });
    if (rows.empty()) return std::nullopt;
    // The field is itself optional, so it is returned as it is.
    return rows[0][0];
}

// Inserting and then reading back gives callers the same answer whoever came first: if 100 is
// stored and another call offers 200, its insert does nothing and it reads 100.
long long RecordsStore::DailyBoard(const std::string& day, long skill, long long candidate) {
    long long second = candidate;
    database_.Transaction([&](SqlSession& session) {
        session.Query(
            "INSERT INTO daily_boards (day, skill, board_second) VALUES ($1, $2, $3)"
            " ON CONFLICT (day, skill) DO NOTHING",
            {day, (long long)skill, candidate});
        second = FirstNumber(
            session.Query("SELECT board_second FROM daily_boards WHERE day = $1 AND skill = $2",
                          {day, (long long)skill}));
    });
    return second;
}

// Tickets hold their own copy of the board's second, so those already issued keep the old board
// and later ones get the new.
void RecordsStore::SetDailyBoard(const std::string& day, long skill, long long second) {
    database_.Transaction([&](SqlSession& session) {
        session.Query(
            "INSERT INTO daily_boards (day, skill, board_second) VALUES ($1, $2, $3)"
            " ON CONFLICT (day, skill) DO UPDATE SET board_second = $3",
            {day, (long long)skill, second});
    });
}

// RETURNING shows whether a row was there: true the first time, false for an id that is unknown or
// already removed. The ticket's used flag is not touched, so the ticket is not freed for another
// run.
bool RecordsStore::Remove(long long runId) {
    bool removed = false;
    database_.Transaction([&](SqlSession& session) {
        removed = !session.Query("DELETE FROM runs WHERE id = $1 RETURNING id", {runId}).empty();
    });
    return removed;
}

// Read in batches by passing the last id received: with ids 3, 7 and 9 and a count of 2, after 0
// gives 3 and 7, after 7 gives 9, and after 9 gives an empty list. Going by id rather than offset,
// a run removed between batches makes none be skipped.
std::vector<std::pair<long long, std::string>> RecordsStore::Runs(long long after, int count) {
    std::vector<SqlRow> rows;
    database_.Transaction([&](SqlSession& session) {
        rows = session.Query("SELECT id, replay FROM runs WHERE id > $1 ORDER BY id LIMIT $2",
                             {after, (long long)count});
    });
    std::vector<std::pair<long long, std::string>> runs;
    for (const SqlRow& row : rows) runs.emplace_back(Number(row[0]), row[1].value_or(""));
    return runs;
}
