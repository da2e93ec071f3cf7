// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The embedded default: one file, one connection shared by the server's
// threads one transaction at a time, each commit on disk before it returns.
#pragma once

#include <memory>
#include <string>

#include "app/records/database.h"

std::unique_ptr<Database> OpenSqliteDatabase(const std::string& path);
