// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/records/postgres_database.h"

#include <condition_variable>
#include <mutex>
#include <pqxx/pqxx>

namespace {

// More than the server's busiest moment needs: a transaction never waits
// on anything but the database.
constexpr std::size_t kMostConnections = 16;

// Lends one open pqxx transaction to the caller's body as a SqlSession. It holds a reference only,
// so it must not be used once that transaction is over.
class PostgresSession final : public SqlSession {
public:
    explicit PostgresSession(pqxx::work& work) : work_(work) {}

    std::vector<SqlRow> Query(const std::string& sql,
                              const std::vector<SqlValue>& params) override {
        // Both vectors get their full size up front: `values` points into the strings of `texts`,
        // which must not move or change until the statement has run. A null parameter keeps its
        // nullptr, which is sent as SQL NULL, so {7, null} becomes {"7", nullptr}.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (const auto* number = std::get_if<long long>(&params[i]))
                texts[i] = std::to_string(*number);
            else if (const auto* text = std::get_if<std::string>(&params[i]))
                texts[i] = *text;
            else
                continue;
            values[i] = texts[i].c_str();
        }
        const pqxx::result result =
            work_.exec_params(sql, pqxx::prepare::make_dynamic_params(values));
        std::vector<SqlRow> rows;
        rows.reserve(result.size());
        for (const auto& fields : result) {
            SqlRow row;
            for (const auto& field : fields) {
                // Keeps an SQL NULL apart from an empty text, which the caller sees as a string of
                // length 0.
                if (field.is_null())
                    row.emplace_back(std::nullopt);
                else
                    row.emplace_back(std::string(field.c_str(), field.size()));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    pqxx::work& work_;
};

// A pool of connections, each lent to one transaction at a time. `mutex_` guards `idle_` and
// `open_`; `open_` counts the idle connections, those lent out and those still being opened, and
// stays within kMostConnections.
class PostgresDatabase final : public Database {
public:
    explicit PostgresDatabase(std::string address) : address_(std::move(address)) {
        // A wrong address is reported at start, not at the first request.
        idle_.push_back(Connect());
        open_ = 1;
    }

    SqlDialect dialect() const override { return SqlDialect::Postgres; }

    void Transaction(const std::function<void(SqlSession&)>& body) override {
        std::unique_ptr<pqxx::connection> connection = Take();
        // `work` and `session` live inside the try block, so an uncommitted transaction is rolled
        // back before a handler returns the connection to the pool. broken_connection derives from
        // failure and must be caught first, or a dead connection would be given to the next
        // transaction.
        try {
            pqxx::work work(*connection);
            PostgresSession session(work);
            body(session);
            work.commit();
        } catch (const pqxx::broken_connection& e) {
            // The connection goes; the next transaction opens a fresh one.
            Forget();
            throw DatabaseError(std::string("postgresql: ") + e.what());
        } catch (const pqxx::failure& e) {
            Give(std::move(connection));
            throw DatabaseError(std::string("postgresql: ") + e.what());
        } catch (...) {
            Give(std::move(connection));
            throw;
        }
        Give(std::move(connection));
    }

private:
    std::unique_ptr<pqxx::connection> Connect() {
        try {
            return std::make_unique<pqxx::connection>(address_);
        } catch (const std::exception& e) {
            throw DatabaseError(std::string("cannot connect to the database: ") + e.what());
        }
    }

    std::unique_ptr<pqxx::connection> Take() {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Waits only when nothing is idle and the limit is reached; Give and Forget each wake
            // one waiter.
            freed_.wait(lock, [&] { return !idle_.empty() || open_ < kMostConnections; });
            if (!idle_.empty()) {
                auto connection = std::move(idle_.back());
                idle_.pop_back();
                return connection;
            }
            // The slot is claimed under the lock, but the connecting happens outside it, so a slow
            // connection does not hold up other transactions. With 15 open, one of two threads
            // takes the last slot and the other waits.
            ++open_;
        }
        try {
            return Connect();
        } catch (...) {
            // Returns the claimed slot; otherwise each failed attempt would shrink the pool for
            // good.
            Forget();
            throw;
        }
    }

    void Give(std::unique_ptr<pqxx::connection> connection) {
        std::lock_guard<std::mutex> lock(mutex_);
        // `open_` stays as it is, because an idle connection still counts as open.
        idle_.push_back(std::move(connection));
        freed_.notify_one();
    }

    void Forget() {
        std::lock_guard<std::mutex> lock(mutex_);
        --open_;
        freed_.notify_one();
    }

    std::string address_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<pqxx::connection>> idle_;
    std::size_t open_ = 0;
};

}  // namespace

std::unique_ptr<Database> OpenPostgresDatabase(const std::string& address) {
    return std::make_unique<PostgresDatabase>(address);
}
