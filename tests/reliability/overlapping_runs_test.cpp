// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Games that run at the same time in one folder each save at their own
// end: together they must keep every record that they would have kept had
// they run one after another. Every run here wins level 1 in a time of its
// own and is then caught on a level of its own, so the records that runs in
// sequence keep do not depend on their order: the fastest time, and the 20
// highest games.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game_runs.h"
#include "tests/support/sim_runner.h"

namespace {

struct RunRecords {
    unsigned time;  // of level 1 at Beginner
    std::string timeName;
    unsigned levels;  // completed in the game that was caught
    std::string gameName;
};

RunRecords RecordsOfRun(int i) {
    return {1000 + 37 * unsigned(i), "B" + std::to_string(i), 1 + unsigned(i),
            "T" + std::to_string(i)};
}

std::string Script(const RunRecords& r) {
    return WinLevelOne(r.time, r.timeName) + "level " + std::to_string(r.levels + 1) + "\n" +
           GetCaught() + "type " + r.gameName + "\nkey enter\nkey enter\ndump\n";
}

// The file that the runs leave when each starts after the one before ended.
std::string FileOfRunsInSequence(const std::vector<RunRecords>& runs) {
    std::vector<RunRecords> games = runs;
    std::stable_sort(games.begin(), games.end(),
                     [](const RunRecords& a, const RunRecords& b) { return a.levels > b.levels; });
    std::vector<std::pair<int, std::string>> lines;
    for (std::size_t i = 0; i < games.size() && i < 20; ++i)
        lines.push_back({int(i) + 1, std::to_string(games[i].levels) + " " + games[i].gameName});
    const RunRecords fastest =
        *std::min_element(runs.begin(), runs.end(),
                          [](const RunRecords& a, const RunRecords& b) { return a.time < b.time; });
    lines.push_back({61, std::to_string(fastest.time) + " " + fastest.timeName});
    return ScoreFileWith(lines);
}

TEST(OverlappingRuns, EveryRecordThatRunsInSequenceKeepIsKept) {
    for (int count : {2, 30}) {
        SCOPED_TRACE(std::to_string(count) + " runs");
        RunArea area;
        std::vector<RunRecords> records;
        std::vector<std::unique_ptr<ChildProcess>> games;
        for (int i = 0; i < count; ++i) {
            records.push_back(RecordsOfRun(i));
            games.push_back(std::make_unique<ChildProcess>(SimLaunch(area)));
            games.back()->Write(Script(records.back()));
        }
        // Every run has made its records before the first one ends.
        for (auto& game : games) ASSERT_TRUE(game->WaitForOutput("state", 60)) << game->Output();
        for (auto& game : games) game->Write("close\n");
        for (auto& game : games) {
            const Ending ending = game->Wait(60);
            EXPECT_TRUE(ending.exited && ending.status == 0) << Describe(ending);
        }
        EXPECT_EQ(ScoreFileDifference(ReadBytes(area.scoreFile()), FileOfRunsInSequence(records)),
                  "");
        EXPECT_EQ(area.entries(), std::vector<std::string>{"pmSkreel.Scr"});
    }
}

}  // namespace
