// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/records/sqlite_database.h"

#include <sqlite3.h>

#include <cctype>
#include <mutex>

namespace {

// SQLite numbers $1 like a name, in the order of appearance; ?1 is the
// parameter numbered 1 wherever it stands.
std::string Numbered(std::string sql) {
    // Turns "VALUES ($2, $1)" into "VALUES (?2, ?1)". The scan takes no account of quotes, so
    // values belong in params and not in the text. Writing the bound as at + 1 keeps an empty
    // string from wrapping round.
    for (std::size_t at = 0; at + 1 < sql.size(); ++at)
        if (sql[at] == '$' && std::isdigit(static_cast<unsigned char>(sql[at + 1]))) sql[at] = '?';
    return sql;
}

// Borrows the connection and takes no lock itself; Transaction holds the mutex for as long as its
// session is in use.
class SqliteSession final : public SqlSession {
public:
    explicit SqliteSession(sqlite3* db) : db_(db) {}

    // Runs one statement to its end and returns its rows as text, numbers included, with NULL as
    // nullopt.
    std::vector<SqlRow> Query(const std::string& text,
                              const std::vector<SqlValue>& params) override {
        const std::string sql = Numbered(text);
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &statement, nullptr));
        // Finalizes the statement on each way out, including a throw from a bind or a step.
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(statement, &sqlite3_finalize);
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite counts parameters from 1, so params[0] is bound to ?1.
            const int at = int(i + 1);
            if (const auto* number = std::get_if<long long>(&params[i]))
                Check(sqlite3_bind_int64(statement, at, *number));
            else if (const auto* text = std::get_if<std::string>(&params[i]))
                Check(sqlite3_bind_text(statement, at, text->data(), int(text->size()),
                                        SQLITE_TRANSIENT));
            else
                Check(sqlite3_bind_null(statement, at));
        }
        std::vector<SqlRow> rows;
        for (;;) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_DONE) break;
            // SQLITE_ROW is not SQLITE_OK, so Check would throw on it too; only other results may
            // reach it.
            if (step != SQLITE_ROW) Check(step);
            SqlRow row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                // The text is asked for before its size, since sqlite3_column_bytes then counts
                // the bytes of that same text form.
                const auto* text = sqlite3_column_text(statement, c);
                if (text == nullptr)
                    row.emplace_back(std::nullopt);
                else
                    row.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                                 std::size_t(sqlite3_column_bytes(statement, c))));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    void Check(int code) const {
        if (code != SQLITE_OK) throw DatabaseError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    }

private:
    sqlite3* db_;
};

class SqliteDatabase final : public Database {
public:
    explicit SqliteDatabase(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open can still leave a handle, which holds the message and must be closed.
            // The message is copied first, because closing frees it.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw DatabaseError("cannot open " + path + ": " + why);
        }
        // Another process (an operator's `remove` or `check`) may hold the
        // file for a moment; a run answered 201 must survive a crash, so
        // every commit reaches the disk.
        sqlite3_busy_timeout(db_, 5000);
        SqliteSession session(db_);
        session.Query("PRAGMA journal_mode = WAL", {});
        session.Query("PRAGMA synchronous = FULL", {});
        // SQLite leaves foreign keys off unless each connection asks; without this, deleting a run
        // would leave its level_times and top_scores rows behind.
        session.Query("PRAGMA foreign_keys = ON", {});
    }
    ~SqliteDatabase() override { sqlite3_close(db_); }

    SqlDialect dialect() const override { return SqlDialect::Sqlite; }

    void Transaction(const std::function<void(SqlSession&)>& body) override {
        // Held for the whole transaction and not recursive, so the body must not start another one
        // on this database.
        std::lock_guard<std::mutex> lock(mutex_);
        SqliteSession session(db_);
        // Takes the write lock at once, waiting up to the 5 s busy timeout, so a body that reads
        // and then writes cannot lose its turn between the two. It stands outside the try because
        // a failed BEGIN leaves nothing to roll back.
        session.Query("BEGIN IMMEDIATE", {});
        try {
            body(session);
            session.Query("COMMIT", {});
        } catch (...) {
            // Run without Query, which could throw and replace the error being passed on.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

private:
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<Database> OpenSqliteDatabase(const std::string& path) {
    return std::make_unique<SqliteDatabase>(path);
}
