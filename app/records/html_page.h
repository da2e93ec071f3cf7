// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// GET /: the tables as one plain HTML page, no script, every name escaped.
#pragma once

#include <string>
#include <vector>

#include "app/records/records_store.h"

std::string EscapeHtml(const std::string& text);
// The UTC date and time of a moment of the server's clock, ISO 8601.
std::string IsoDate(long long ms);

struct SkillTables {
    long skill;
    std::vector<TableEntry> top20;
    std::vector<TableEntry> levels;
    long long dailyBoard;
    std::vector<TableEntry> daily;
};

// watchPage: the address of the browser page that plays a replay given as
// ?replay=NAME, or empty when the server does not serve one.
std::string TablesPage(const std::vector<SkillTables>& tables, const std::string& day,
                       const std::string& watchPage);
