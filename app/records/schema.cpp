// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/records/schema.h"

#include <string>
#include <vector>

namespace {

// {serial} is the dialect's auto-numbered key. Times are milliseconds of
// the server's clock since 1970, days are "YYYY-MM-DD" in UTC.
const std::vector<std::vector<std::string>> kSteps = {
    {
        "CREATE TABLE tickets ("
        " id TEXT PRIMARY KEY,"
        " skill INTEGER NOT NULL,"
        " level INTEGER,"
        " daily_day TEXT,"
        " board_second BIGINT NOT NULL,"
        " issued_ms BIGINT NOT NULL,"
        " used INTEGER NOT NULL DEFAULT 0)",
        "CREATE TABLE runs ("
        " id {serial},"
        " ticket TEXT NOT NULL UNIQUE,"
        " name TEXT NOT NULL,"
        " skill INTEGER NOT NULL,"
        " daily_day TEXT,"
        " reached_level INTEGER NOT NULL,"
        " played_ms BIGINT NOT NULL,"
        " submitted_ms BIGINT NOT NULL,"
        " replay TEXT NOT NULL)",
        "CREATE INDEX runs_daily ON runs (daily_day, skill, reached_level DESC, played_ms, "
        "submitted_ms)",
        // The figures of the tables, beside the run they come from; the
        // submission time is copied so that each table is one index scan.
        "CREATE TABLE level_times ("
        " run_id BIGINT NOT NULL REFERENCES runs (id) ON DELETE CASCADE,"
        " skill INTEGER NOT NULL,"
        " level INTEGER NOT NULL,"
        " ms BIGINT NOT NULL,"
        " submitted_ms BIGINT NOT NULL)",
        "CREATE INDEX level_times_best ON level_times (skill, level, ms, submitted_ms)",
        "CREATE INDEX level_times_run ON level_times (run_id)",
        "CREATE TABLE top_scores ("
        " run_id BIGINT NOT NULL REFERENCES runs (id) ON DELETE CASCADE,"
        " skill INTEGER NOT NULL,"
        " levels INTEGER NOT NULL,"
        " submitted_ms BIGINT NOT NULL)",
        "CREATE INDEX top_scores_best ON top_scores (skill, levels DESC, submitted_ms)",
        "CREATE INDEX top_scores_run ON top_scores (run_id)",
        "CREATE TABLE daily_boards ("
        " day TEXT NOT NULL,"
        " skill INTEGER NOT NULL,"
        " board_second BIGINT NOT NULL,"
        " PRIMARY KEY (day, skill))",
    },
};

// Replaces only the first {serial}, so a statement can have one such column; a statement without
// the token comes back unchanged.
std::string InDialect(std::string sql, SqlDialect dialect) {
    const std::string token = "{serial}";
    const auto at = sql.find(token);
    if (at != std::string::npos)
        sql.replace(at, token.size(),
                    dialect == SqlDialect::Sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT"
                                                  : "BIGSERIAL PRIMARY KEY");
    return sql;
}

}  // namespace

// The version is a count of steps: kSteps[v] takes a database from version v to v + 1. A step that
// a database has taken is not run on it again, so changing or reordering old steps would not reach
// databases already past them.
int LatestSchemaVersion() { return int(kSteps.size()); }

void MigrateSchema(Database& database) {
    database.Transaction([&](SqlSession& session) {
        // The lock lasts until the transaction ends, so a server that waited here reads the
        // version the one before it stored. SQLite needs no such call, as its transactions begin
        // with the write lock.
        if (database.dialect() == SqlDialect::Postgres) {
            // Servers starting together queue here; the table may not exist yet.
            session.Query("SELECT pg_advisory_xact_lock(7213031)");
        }
        session.Query("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        const auto rows = session.Query("SELECT version FROM schema_version");
        int version = rows.empty() ? 0 : int(FirstNumber(rows));
        // The UPDATE at the end changes rows but adds none, so a new database needs its one row
        // first.
        if (rows.empty()) session.Query("INSERT INTO schema_version (version) VALUES (0)");
        // Tested before the first step, so a database from a newer program is left with its tables
        // as they were.
        if (version > LatestSchemaVersion())
            throw DatabaseError("the database has schema version " + std::to_string(version) +
                                ", newer than this program's " +
                                std::to_string(LatestSchemaVersion()));
        // A new database starts at 0, runs the statements of kSteps[0] in order and leaves the
        // loop at 1. One that is up to date runs none. Order matters within a step too, as an
        // index or a reference needs its table to exist.
        for (; version < LatestSchemaVersion(); ++version)
            for (const std::string& statement : kSteps[std::size_t(version)])
                session.Query(InDialect(statement, database.dialect()));
        // Stored in the same transaction as the steps, so the number and the tables change
        // together or not at all.
        session.Query("UPDATE schema_version SET version = $1", {(long long)version});
    });
}
