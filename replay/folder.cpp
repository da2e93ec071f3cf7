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

// Stores games as replay files, then deletes those that neither recency nor the score tables
// justify keeping. Keep queues each game with a copy of the tables; the writer thread takes one at
// a time through Store, which picks a free name, calls Write and, on success, LetGo. In the page
// Keep calls Store directly. Each pass lists the folder afresh and judges files by name and
// header. mutex_ guards the queue, writing_ and closing_; changed_ wakes both the writer and
// Flush.
struct Found {
    fs::path path;
    ParsedReplayName name;
};

// What a kept file's header claims, read up to its end line.
struct Claims {
    std::vector<ReplayLevelWon> won;
    std::vector<ReplayTopScore> top20;
};

// An unreadable file yields no claims, and a line naming an unknown skill is dropped. "# won
// beginner 3 4500" becomes level 3 in 4500 ms.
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

ReplayFolder::Tables TablesNow() {
    ReplayFolder::Tables tables;
    for (const auto& s : kReplaySkills) {
        const HScore* top = HighScoreTable(s.skill);
        const BestLevel* best = BestTimeTable(s.skill);
        tables.top[s.skill].assign(top, top + kTopEntries);
        tables.best[s.skill].assign(best, best + kBestTimeLevels);
    }
    return tables;
}

bool HoldsABestTime(const Claims& claims, const ReplayFolder::Tables& tables) {
    return std::any_of(claims.won.begin(), claims.won.end(), [&](const ReplayLevelWon& w) {
        const auto best = tables.best.find(w.skill);
        // Levels count from 1 and the vector from 0; level 0 must be refused here, because the
        // unsigned subtraction below would wrap.
        if (best == tables.best.end() || w.level < 1 || w.level > best->second.size()) return false;
        // A time of 0 is kept as 1, the fastest a record holds.
        return best->second[w.level - 1].Time == std::max<unsigned long>(w.ms, 1);
    });
}

// The entries of a skill's table that a game of this player and score could
// have set.
int EntriesLike(long skill, unsigned long levels, const std::string& player,
                const ReplayFolder::Tables& tables) {
    const auto top = tables.top.find(skill);
    int count = 0;
    for (std::size_t i = 0; top != tables.top.end() && i < top->second.size(); ++i) {
        const HScore& entry = top->second[i];
        // A file name holds only the sanitized player name, so the entry is sanitized before
        // comparing: "Ann B" in the table matches "Ann_B".
        const std::string name(entry.Name, strnlen(entry.Name, kNameSize - 1));
        count += entry.Level == levels && SanitizedPlayerName(name) == player;
    }
    return count;
}

std::vector<Found> OurFiles(const fs::path& folder) {
    std::vector<Found> found;
    std::error_code error;
    // The error_code overloads turn a missing folder into an empty list instead of an exception.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        if (auto name = ParseReplayFileName(it->path().filename().string()))
            found.push_back({it->path(), *name});
    }
    // Fixed-width stamps sort as text, but the sequence is compared as a number, so 10 follows 2.
    // LetGo relies on this oldest-first order.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.name.stamp, a.name.sequence, a.path) <
               std::tie(b.name.stamp, b.name.sequence, b.path);
    });
    return found;
}

}  // namespace

#ifdef __EMSCRIPTEN__

ReplayFolder::ReplayFolder(fs::path folder) : folder_(std::move(folder)) {}
ReplayFolder::~ReplayFolder() = default;
void ReplayFolder::Keep(ReplayName name, std::string text) {
    Store({std::move(name), std::move(text), TablesNow()});
}
void ReplayFolder::Flush() {}

#else

// The thread may run before the constructor returns. writer_ is the last member declared, so the
// mutex, the queue and the flags it uses exist by then.
ReplayFolder::ReplayFolder(fs::path folder)
    : folder_(std::move(folder)), writer_([this] { WriteHandedOver(); }) {}

ReplayFolder::~ReplayFolder() {
    {
        // Set under the lock, so that the writer cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

void ReplayFolder::Keep(ReplayName name, std::string text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handedOver_.push_back({std::move(name), std::move(text), TablesNow()});
    }
    changed_.notify_all();
}

void ReplayFolder::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: the writer pops a game before storing it, and writing_ covers
    // that gap.
    changed_.wait(lock, [this] { return handedOver_.empty() && !writing_; });
}

void ReplayFolder::WriteHandedOver() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return closing_ || !handedOver_.empty(); });
        if (handedOver_.empty()) return;  // closing with nothing left to write
        Game game = std::move(handedOver_.front());
        handedOver_.pop_front();
        writing_ = true;
        // Store runs unlocked so that Keep never waits for the disk. The game was moved out of the
        // queue first, so nothing shared is touched meanwhile.
        lock.unlock();
        Store(std::move(game));
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

#endif

void ReplayFolder::Complain(const std::string& why) {
    // Only the first failure is reported; the flag is not reset, so later ones pass silently.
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
    // Saved at once, because fclose may change errno. fclose also flushes the buffer, so a full
    // disk may show only there, and its result counts as much as that of fwrite.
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

void ReplayFolder::Store(Game game) {
    ReplayName& name = game.name;
    std::error_code error;
    fs::create_directory(folder_, error);
    if (error) return Complain(error.message());
    // Games begun in the same second are told apart, and ordered, by their
    // count within it.
    const std::string stamp = ParseReplayFileName(ReplayFileName(name))->stamp;
    // Skill, level and player do not matter here, only the stamp. If the second already has a game
    // without a suffix and one with "-2", the new game gets 3.
    for (const Found& found : OurFiles(folder_))
        if (found.name.stamp == stamp)
            name.sequence = std::max(name.sequence, found.name.sequence + 1);
    while (fs::exists(folder_ / ReplayFileName(name), error)) ++name.sequence;
    // Old games go only after the new one is in place, so a failed write deletes nothing.
    if (Write(folder_ / ReplayFileName(name), game.text)) LetGo(game.tables);
}

void ReplayFolder::LetGo(const Tables& tables) {
    const std::vector<Found> files = OurFiles(folder_);
    std::vector<bool> kept(files.size(), false);
    // With 23 files the loop starts at index 3 and marks the newest 20. The test avoids an
    // unsigned wrap when there are fewer.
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
        if (files[i].name.best && HoldsABestTime(claims, tables)) kept[i] = true;
        if (!files[i].name.top20 || claims.top20.empty()) continue;
        const ReplayTopScore& top = claims.top20.back();
        const auto key = std::make_tuple(top.skill, top.levels, files[i].name.player);
        // The count is looked up once per skill, score and player, then used up from the oldest
        // file on. With two matching entries and three claiming files, the first two are kept and
        // the third stays only if another rule marks it. A file already marked still uses up an
        // entry.
        auto left = entriesLeft.find(key);
        if (left == entriesLeft.end())
            left =
                entriesLeft
                    .emplace(key, EntriesLike(top.skill, top.levels, files[i].name.player, tables))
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
