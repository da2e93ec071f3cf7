// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The records server's view of its database: statements with bound
// parameters only, run in transactions. SQLite and PostgreSQL both take the
// same statement text ($1, $2, ... numbered in the order they first appear),
// so the records' queries are written once.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

using SqlValue = std::variant<std::nullptr_t, long long, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SqlSession {
public:
    virtual ~SqlSession() = default;
    virtual std::vector<SqlRow> Query(const std::string& sql,
                                      const std::vector<SqlValue>& params = {}) = 0;
};

enum class SqlDialect { Sqlite, Postgres };

class Database {
public:
    virtual ~Database() = default;
    virtual SqlDialect dialect() const = 0;
    // Runs body in one transaction, committed when it returns and rolled
    // back when it throws. Statements that claim a row (UPDATE ... WHERE
    // NOT used) see every other server's commits: one of two claims fails.
    virtual void Transaction(const std::function<void(SqlSession&)>& body) = 0;
};

// "sqlite:FILE" or "postgresql://..." (also "postgres://..."); throws
// DatabaseError naming the fault.
std::unique_ptr<Database> OpenDatabase(const std::string& address);

// The first column of the first row as a number, for COUNT and RETURNING.
long long FirstNumber(const std::vector<SqlRow>& rows);
