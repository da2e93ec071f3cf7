// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "score_file_rules.h"

#include <charconv>

namespace {

// Table t starts at index t * 20; the 600 lines from index 60 on are best times.
constexpr int kRecords = 660;
constexpr int kTopEntries = 20;
constexpr int kTopTables = 3;
constexpr std::size_t kLongestName = 21;

const char* const kSkills[] = {"Beginner", "Intermediate", "Expert"};

std::string Where(int line) { return "line " + std::to_string(line + 1); }

// The real entries (more than 0 levels) of top-20 table t.
std::vector<ScoreLine> RealEntries(const std::vector<ScoreLine>& file, int t) {
    std::vector<ScoreLine> entries;
    for (int i = 0; i < kTopEntries; ++i)
        if (file[t * kTopEntries + i].number != 0) entries.push_back(file[t * kTopEntries + i]);
    return entries;
}

// Empty entries count in the order check, so a real entry below an empty one is a fault. Then the
// old entries must reappear in their old order, names included, with new ones allowed between
// them.
std::string TableFault(const std::vector<ScoreLine>& before, const std::vector<ScoreLine>& after,
                       int t) {
    const std::string table = std::string("the ") + kSkills[t] + " top 20";
    for (int i = 1; i < kTopEntries; ++i)
        if (after[t * kTopEntries + i].number > after[t * kTopEntries + i - 1].number)
            return table + " is out of order at " + Where(t * kTopEntries + i);
    const std::vector<ScoreLine> old = RealEntries(before, t), now = RealEntries(after, t);
    // With old 9, 7, 5 and new 9, 8, 7 the 8 is passed over and kept ends at 2, leaving the 5 to
    // account for.
    std::size_t kept = 0;
    for (const ScoreLine& entry : now)
        if (kept < old.size() && entry == old[kept]) ++kept;
    // A missing entry is excused only if the new table is full and its last number is at least as
    // high. The size test comes first, so back() is not reached on an empty table.
    for (std::size_t i = kept; i < old.size(); ++i)
        if (now.size() < kTopEntries || old[i].number > now.back().number)
            return table + " lost the entry \"" + std::to_string(old[i].number) + " " +
                   old[i].name + "\"";
    return "";
}

}  // namespace

std::optional<std::vector<ScoreLine>> ParseScoreFile(const std::string& bytes,
                                                     std::string* problem) {
    std::vector<ScoreLine> lines;
    std::size_t at = 0;
    for (int line = 0; line < kRecords; ++line) {
        const std::size_t end = bytes.find("\r\n", at);
        const std::size_t space = bytes.find(' ', at);
        // The space found may lie in a later line or be npos, the largest value; space >= end
        // catches both.
        if (end == std::string::npos || space >= end) {
            *problem = Where(line) + " is missing or has no space";
            return std::nullopt;
        }
        ScoreLine record;
        const auto [stop, error] =
            std::from_chars(bytes.data() + at, bytes.data() + space, record.number);
        // from_chars reads 007 as 7, so leading zeros need their own test; a lone 0 passes.
        const bool leadingZero = bytes[at] == '0' && space - at > 1;
        if (error != std::errc() || stop != bytes.data() + space || leadingZero) {
            *problem = Where(line) + " does not start with a number";
            return std::nullopt;
        }
        // Only the first space separates, so "12 A B" gives the name "A B"; an empty name is
        // allowed.
        record.name = bytes.substr(space + 1, end - space - 1);
        if (record.name.size() > kLongestName ||
            record.name.find_first_of("\r\n") != std::string::npos) {
            *problem = Where(line) + " has a name that no record can hold";
            return std::nullopt;
        }
        lines.push_back(record);
        at = end + 2;
    }
    if (at != bytes.size()) {
        *problem = "bytes after the last record";
        return std::nullopt;
    }
    return lines;
}

std::string ScoreFileProgressFault(const std::vector<ScoreLine>& before,
                                   const std::vector<ScoreLine>& after) {
    for (int t = 0; t < kTopTables; ++t) {
        const std::string fault = TableFault(before, after, t);
        if (!fault.empty()) return fault;
    }
    for (int line = kTopTables * kTopEntries; line < kRecords; ++line) {
        const ScoreLine &old = before[line], &now = after[line];
        const bool same = now == old;
        // No number is below 0, the mark of no time yet, so a first time needs its own case. From
        // 5000, 4000 passes under any name, but 5000 under another name or a return to 0 is a
        // fault.
        const bool first = old.number == 0 && now.number != 0;
        const bool faster = now.number != 0 && now.number < old.number;
        if (!same && !first && !faster)
            return "the best time at " + Where(line) + " went from \"" +
                   std::to_string(old.number) + " " + old.name + "\" to \"" +
                   std::to_string(now.number) + " " + now.name + "\"";
    }
    return "";
}
