// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/records/html_page.h"

#include <cctype>
#include <ctime>

#include "replay/header_fields.h"

namespace {

// Builds the records page as one string of HTML. TablesPage goes through the skills and, for each
// of a skill's three tables, gathers Row results in one string that Table then wraps in a caption
// and headings. That string is cleared between tables, or rows would be repeated in the next one.
// Row escapes the player's name; the day, the captions and the watch page's address go in as
// given, so they must already be fit for HTML.
std::string Seconds(long long ms) {
    // Adding 1000 and dropping the first digit keeps the leading zeros: 5042 ms leaves 42, then
    // "1042", then "042", and the result is "5.042 s".
    const std::string tenths = std::to_string(ms % 1000 + 1000).substr(1);
    return std::to_string(ms / 1000) + "." + tenths + " s";
}

std::string Links(const TableEntry& entry, const std::string& watchPage) {
    const std::string id = std::to_string(entry.runId);
    std::string out = "<a href=\"/api/v1/runs/" + id + "/replay\">replay</a>";
    if (!watchPage.empty())
        out += " <a href=\"" + watchPage + "?replay=world-" + id + ".pmreplay\">watch</a>";
    return out;
}

std::string Row(const std::string& first, const std::string& figure, const TableEntry& entry,
                const std::string& watchPage) {
    // The five cells must stay in step with the five headings in Table, the last of which is empty
    // and stands over the links.
    return "<tr><td>" + first + "</td><td>" + EscapeHtml(entry.name) + "</td><td>" + figure +
           "</td><td>" + IsoDate(entry.dateMs) + "</td><td>" + Links(entry, watchPage) +
           "</td></tr>\n";
}

std::string Table(const char* caption, const char* first, const char* figure,
                  const std::string& rows) {
    if (rows.empty()) return std::string("<p>") + caption + ": no runs yet.</p>\n";
    return std::string("<table><caption>") + caption + "</caption>\n<tr><th>" + first +
           "</th><th>Name</th><th>" + figure + "</th><th>Date</th><th></th></tr>\n" + rows +
           "</table>\n";
}

}  // namespace

std::string EscapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the '&' of an entity just written is not escaped again. Both
    // kinds of quote are replaced, which makes the result usable inside attribute values too.
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string IsoDate(long long ms) {
    // Whole seconds only: 1500 ms gives 1970-01-01T00:00:01Z.
    const std::time_t seconds = std::time_t(ms / 1000);
    std::tm utc{};
    // The _r form fills the caller's own struct, so threads making pages at once do not share a
    // result.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string TablesPage(const std::vector<SkillTables>& tables, const std::string& day,
                       const std::string& watchPage) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>pmSkreel world records</title>\n"
        "<style>body{font-family:sans-serif;margin:1em auto;max-width:50em}"
        "table{border-collapse:collapse;margin-bottom:1em}td,th{padding:.1em .6em;text-align:left}"
        "caption{font-weight:bold;text-align:left}</style>\n"
        "</head><body>\n<h1>pmSkreel world records</h1>\n"
        "<p>Every run here was played again by the server before it was ranked.</p>\n";
    for (const SkillTables& skill : tables) {
        std::string name = ReplaySkillName(skill.skill);
        // toupper is undefined for negative values, hence the cast to unsigned char.
        name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
        page += "<h2>" + name + "</h2>\n";
        std::string rows;
        // The place is just the position in the list, so the entries must arrive already ranked;
        // equal figures still get different places.
        for (std::size_t i = 0; i < skill.top20.size(); ++i)
            rows += Row(std::to_string(i + 1), std::to_string(skill.top20[i].figure),
                        skill.top20[i], watchPage);
        page += Table("Top 20", "Place", "Levels", rows);
        rows.clear();
        for (const TableEntry& entry : skill.levels)
            rows += Row(std::to_string(entry.level), Seconds(entry.figure), entry, watchPage);
        page += Table("Best time of each level", "Level", "Time", rows);
        rows.clear();
        for (std::size_t i = 0; i < skill.daily.size(); ++i)
            rows += Row(std::to_string(i + 1),
                        "level " + std::to_string(skill.daily[i].level) + ", " +
                            Seconds(skill.daily[i].figure),
                        skill.daily[i], watchPage);
        // The joined caption is a temporary that lives until the end of this statement, long
        // enough for Table to copy it.
        page +=
            Table(("The board of " + day + " (calendar " + std::to_string(skill.dailyBoard) + ")")
                      .c_str(),
                  "Place", "Reached", rows);
    }
    return page + "</body></html>\n";
}
