// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// skreel-soak: plays the game for a long time and looks for anything that
// goes wrong on the way: a board that breaks the rules, memory that grows,
// a run of skreel-sim that fails or loses a record.
//
//   skreel-soak [--boards N] [--moves N] [--games N] [--seed S] --sim PATH
//
// --boards  boards played in process, each skill at each level from 1 to
//           400 in turn (default 1200: every one once)
// --moves   hero moves and creature turns on each board (default 300)
// --games   whole games through skreel-sim, one after another on the same
//           score file (default 10)
// --seed    the seed of every random choice (default 1), printed for a rerun
//
// Built with AddressSanitizer, leaks and memory errors end the run as well.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board_soak.h"
#include "game_soak.h"
#include "heap_in_use.h"
#include "replay/numbers.h"

namespace {

struct Options {
    long boards = 1200;
    int moves = 300;
    long games = 10;
    uint32_t seed = 1;
    std::string sim;
};

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "skreel-soak: %s\nusage: skreel-soak [--boards N] [--moves N] [--games N] [--seed "
                 "S] --sim PATH\n",
                 problem.c_str());
    return 2;
}

template <class Number>
bool Set(const std::string& value, Number highest, Number* out) {
    const auto n = ParseNumber<Number>(value, 0, highest);
    if (n) *out = *n;
    return bool(n);
}

bool Parse(int argc, char** argv, Options* options, std::string* problem) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            *problem = "missing value after " + option;
            return false;
        }
        const std::string value = argv[++i];
        bool ok = true;
        if (option == "--sim")
            options->sim = value;
        else if (option == "--boards")
            ok = Set(value, 100'000'000L, &options->boards);
        else if (option == "--moves")
            ok = Set(value, 1'000'000, &options->moves);
        else if (option == "--games")
            ok = Set(value, 10'000'000L, &options->games);
        else if (option == "--seed")
            ok = Set(value, UINT32_MAX, &options->seed);
        else
            *problem = "unknown option " + option;
        if (!ok) *problem = "bad value '" + value + "' for " + option;
        if (!problem->empty()) return false;
    }
    if (options->sim.empty() && options->games > 0) *problem = "--sim is needed for the games";
    return problem->empty();
}

// Whatever the board soak holds past its warm-up beyond this has grown.
constexpr std::size_t kHeapGrowthAllowed = 1 << 20;

bool Report(const BoardSoakReport& r) {
    std::printf("boards: %ld (levels 1 to %lu, %ld with no pause between creature steps)\n",
                r.boards, r.highestLevel, r.boardsWithoutPause);
    std::printf("  hero moves %ld, ticks %ld, creature steps %ld, won levels %ld, captures %ld\n",
                r.heroMoves, r.ticks, r.creatureSteps, r.wonLevels, r.captures);
    std::printf(
        "  dialogs opened: about %ld, high scores %ld, top-20 name %ld, best-time name %ld\n",
        r.dialogs[5], r.dialogs[6], r.dialogs[8], r.dialogs[9]);
    std::printf("  heap in use: %zu bytes after the first hundred boards, %zu at the end\n",
                r.heapAfterWarmUp, r.heapAtEnd);
    bool sound = r.faults.empty();
    for (const std::string& fault : r.faults) std::printf("  FAULT %s\n", fault.c_str());
    if (r.heapAfterWarmUp != 0 && r.heapAtEnd > r.heapAfterWarmUp + kHeapGrowthAllowed) {
        std::printf("  FAULT the heap grew by %zu bytes\n", r.heapAtEnd - r.heapAfterWarmUp);
        sound = false;
    }
    return sound;
}

bool Report(const GameSoakReport& r) {
    std::printf("games: %ld through skreel-sim, %ld script lines\n", r.games, r.lines);
    std::printf("  won levels %ld, captures %ld, restarts %ld, skill changes %ld\n", r.wonLevels,
                r.captures, r.restarts, r.skillChanges);
    std::printf("  dialogs seen: about %ld, high scores %ld, top-20 name %ld, best-time name %ld\n",
                r.dialogs[5], r.dialogs[6], r.dialogs[8], r.dialogs[9]);
    std::printf("  peak resident memory of a game: %ld kB\n", r.peakKilobytes);
    for (const std::string& fault : r.faults) std::printf("  FAULT %s\n", fault.c_str());
    return r.faults.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string problem;
    if (!Parse(argc, argv, &options, &problem)) return Usage(problem);
    std::printf("skreel-soak --boards %ld --moves %d --games %ld --seed %u\n", options.boards,
                options.moves, options.games, options.seed);
    std::fflush(stdout);
    bool sound = Report(RunBoardSoak(options.boards, options.moves, options.seed));
    std::fflush(stdout);
    if (options.games > 0)
        sound = Report(RunGameSoak(options.games, options.sim, options.seed)) && sound;
    std::printf("peak resident memory of the soak: %ld kB\n", PeakResidentKilobytes());
    std::puts(sound ? "soak: sound" : "soak: FAULTS");
    return sound ? 0 : 1;
}
