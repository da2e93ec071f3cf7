// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game_soak.h"

#include <algorithm>
#include <filesystem>
#include <random>

#include "game_scripts.h"
#include "run_area.h"
#include "score_file_rules.h"
#include "tests/support/child_process.h"

namespace {

// Later faults are dropped, so a list of twenty may stand for more.
constexpr std::size_t kFaultsKept = 20;
constexpr double kLongestGameSeconds = 600;

}  // namespace

// One generator, seeded once, makes each script and then that game's calendar value, so an extra
// draw anywhere changes every game after it. Two things pass from game to game: file, the bytes
// the next one starts with, and scores, the same records parsed for comparison.
GameSoakReport RunGameSoak(long games, const std::string& sim, uint32_t seed) {
    GameSoakReport report;
    std::mt19937 random(seed);
    std::vector<ScoreLine> scores(660);  // no file yet: all records empty
    std::string file;
    // The number is the count of games finished before this one, so the first is game 0.
    auto fault = [&](const std::string& what) {
        if (report.faults.size() < kFaultsKept)
            report.faults.push_back("game " + std::to_string(report.games) + ": " + what);
    };
    for (; report.games < games; ++report.games) {
        const GameScript script = MakeGameScript(random);
        report.lines += script.lines;
        report.restarts += script.restarts;
        report.skillChanges += script.skillChanges;

        RunArea area;
        if (!file.empty()) WriteBytes(area.scoreFile(), file);
        Launch launch{
            {sim, "--calendar", std::to_string(random())}, area.game(), {}, area.errorsFile()};
        ChildProcess game(launch);
        game.Write(script.text);
        const Ending ending = game.Wait(kLongestGameSeconds);
        report.peakKilobytes = std::max(report.peakKilobytes, ending.peakKilobytes);
        const GameSeen seen = ReadDumps(game.Output());
        report.wonLevels += seen.wonLevels;
        report.captures += seen.captures;
        for (int id = 0; id < 10; ++id) report.dialogs[id] += seen.dialogs[id];

        if (!ending.exited || ending.status != 0) fault(Describe(ending));
        if (const std::string errors = area.errors(); !errors.empty())
            fault("said on standard error: " + errors.substr(0, 2000));
        std::string problem;
        const std::string saved = ReadBytes(area.scoreFile());
        const auto after = ParseScoreFile(saved, &problem);
        if (!after) {
            fault("left a score file that is not one: " + problem);
            // The bad bytes are not taken over: the next game starts from the last file that
            // parsed, or from none.
            continue;
        }
        if (const std::string lost = ScoreFileProgressFault(scores, *after); !lost.empty())
            fault(lost);
        // Taken over even after a lost record, so one loss is not reported again for each later
        // game.
        scores = *after;
        file = saved;
    }
    return report;
}
