// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/records/database.h"

#include "app/records/postgres_database.h"
#include "app/records/sqlite_database.h"

// Chooses the database backend by the address's prefix and offers a helper for single-number
// answers. SQLite gets the bare file name, PostgreSQL the whole address; "sqlite:" with no file is
// refused.
std::unique_ptr<Database> OpenDatabase(const std::string& address) {
    const std::string sqlite = "sqlite:";
    if (address.rfind(sqlite, 0) == 0 && address.size() > sqlite.size())
        return OpenSqliteDatabase(address.substr(sqlite.size()));
    if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0)
        return OpenPostgresDatabase(address);
    throw DatabaseError("the database must be sqlite:FILE or postgresql://...: " + address);
}

long long FirstNumber(const std::vector<SqlRow>& rows) {
    // Checked from the outside in, so that no rows, a row without columns and an SQL NULL all
    // throw before anything is dereferenced.
    if (rows.empty() || rows[0].empty() || !rows[0][0]) throw DatabaseError("no number answered");
    return std::stoll(*rows[0][0]);
}
