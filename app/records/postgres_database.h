// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A PostgreSQL database shared by any number of server processes: each
// keeps a few connections and hands one to each transaction.
#pragma once

#include <memory>
#include <string>

#include "app/records/database.h"

std::unique_ptr<Database> OpenPostgresDatabase(const std::string& address);
