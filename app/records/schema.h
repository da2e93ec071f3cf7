// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The records' tables, created and brought up to date by the program
// itself: every change of the schema is one more step at the end of the
// list in schema.cpp, and the database remembers how many it has taken.
#pragma once

#include "app/records/database.h"

// The number of the latest step.
int LatestSchemaVersion();
// Takes the steps the database has not taken, in one transaction, so
// that several servers starting at once migrate it exactly once; throws
// DatabaseError when the database is newer than this program.
void MigrateSchema(Database& database);
