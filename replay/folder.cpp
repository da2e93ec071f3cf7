// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "replay/folder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <tuple>
#include <vector>

#include "replay/header_fields.h"
#include "scores/Scores.h"

namespace fs = std::filesystem;

namespace {

struct Found {
    fs::path path;
    ParsedReplayName name;
};

// What a kept file's header claims, read up to its end line.
struct Claims {
    std::vector<ReplayLevelWon> won;
    std::vector<ReplayTopScore> top20;
};

Claims ReadClaims(const fs::path& path) {
    Claims claims;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line) && line.starts_with("# ") && !line.starts_with("# end ")) {
        char skill[16] = "";
        unsigned long level = 0, ms = 0;
        if (std::sscanf(line.c_str(), "# won %15s %lu %lu", skill, &level, &ms) == 3) {
            if (auto s = ReplaySkillNamed(skill)) claims.won.push_back({*s, level, ms});
        } else if (std::sscanf(line.c_str(), "# top20 %15s %lu", skill, &level) == 2) {
            if (auto s = ReplaySkillNamed(skill)) claims.top20.push_back({*s, level});
        }
    }
    return claims;
}

bool HoldsABestTime(const Claims& claims) {
    return std::any_of(claims.won.begin(), claims.won.end(), [](const ReplayLevelWon& w) {
        const BestLevel* record = BestTimeRecord(w.skill, w.level);
        // A time of 0 is kept as 1, the fastest a record holds.
        return record != nullptr && record->Time == std::max<unsigned long>(w.ms, 1);
    });
}

// The entries of a skill's table that a game of this player and score could
// have set.
int EntriesLike(long skill, unsigned long levels, const std::string& player) {
    const HScore* table = HighScoreTable(skill);
    int count = 0;
    for (int i = 0; table != nullptr && i < kTopEntries; ++i) {
        const std::string name(table[i].Name, strnlen(table[i].Name, kNameSize - 1));
        count += table[i].Level == levels && SanitizedPlayerName(name) == player;
    }
    return count;
}

std::vector<Found> OurFiles(const fs::path& folder) {
    std::vector<Found> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        if (auto name = ParseReplayFileName(it->path().filename().string()))
            found.push_back({it->path(), *name});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.name.stamp, a.name.sequence, a.path) <
               std::tie(b.name.stamp, b.name.sequence, b.path);
    });
    return found;
}

}  // namespace

void ReplayFolder::Complain(const std::string& why) {
    if (complained_) return;
    complained_ = true;
    std::fprintf(stderr, "pmskreel: the game is not kept in %s: %s\n", folder_.c_str(),
                 why.c_str());
}

bool ReplayFolder::Write(const fs::path& path, const std::string& text) {
    // Written aside and renamed, so that a full disk leaves no half a replay.
    const fs::path aside =
        folder_ / ("." + path.filename().string() + "." + std::to_string(getpid()) + ".new");
    std::FILE* file = std::fopen(aside.c_str(), "wb");
    if (file == nullptr) {
        Complain(std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (!written || !closed) {
        Complain(std::strerror(written ? errno : writeErrno));
        fs::remove(aside, error);
        return false;
    }
    fs::rename(aside, path, error);
    if (error) {
        Complain(error.message());
        fs::remove(aside, error);
        return false;
    }
    return true;
}

void ReplayFolder::Keep(ReplayName name, const std::string& text) {
    std::error_code error;
    fs::create_directory(folder_, error);
    if (error) return Complain(error.message());
    // Games begun in the same second are told apart, and ordered, by their
    // count within it.
    const std::string stamp = ParseReplayFileName(ReplayFileName(name))->stamp;
    for (const Found& found : OurFiles(folder_))
        if (found.name.stamp == stamp)
            name.sequence = std::max(name.sequence, found.name.sequence + 1);
    while (fs::exists(folder_ / ReplayFileName(name), error)) ++name.sequence;
    if (Write(folder_ / ReplayFileName(name), text)) LetGo();
}

void ReplayFolder::LetGo() {
    const std::vector<Found> files = OurFiles(folder_);
    std::vector<bool> kept(files.size(), false);
    for (std::size_t i = files.size() > kLastGamesKept ? files.size() - kLastGamesKept : 0;
         i < files.size(); ++i)
        kept[i] = true;
    // Equal scores keep their order in a table and the lowest goes first, so
    // of the games that could have set the entries of one player and score,
    // the oldest hold them.
    std::map<std::tuple<long, unsigned long, std::string>, int> entriesLeft;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i].name.best && !files[i].name.top20) continue;
        const Claims claims = ReadClaims(files[i].path);
        if (files[i].name.best && HoldsABestTime(claims)) kept[i] = true;
        if (!files[i].name.top20 || claims.top20.empty()) continue;
        const ReplayTopScore& top = claims.top20.back();
        const auto key = std::make_tuple(top.skill, top.levels, files[i].name.player);
        auto left = entriesLeft.find(key);
        if (left == entriesLeft.end())
            left =
                entriesLeft.emplace(key, EntriesLike(top.skill, top.levels, files[i].name.player))
                    .first;
        if (left->second > 0) {
            --left->second;
            kept[i] = true;
        }
    }
    std::error_code error;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!kept[i]) fs::remove(files[i].path, error);
}
