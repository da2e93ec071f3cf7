// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The score file as the program reads it at start and writes it at exit,
// with every record of all six tables filled and every name at full length.
// The file lives in a fresh folder under the system's temporary folder (set
// TMPDIR to measure another disk): writing waits until the data is on it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "scores/ScoreFile.h"
#include "scores/Scores.h"
#include "tests/support/temp_folder.h"

namespace {

void FillTables() {
    int n = 0;
    // Seven digits keep every name at its full 21 characters, never cut.
    auto name = [&n](char* out) {
        std::snprintf(out, kNameSize, "Player number %07u", unsigned(++n % 10000000));
    };
    for (HScore* table : {HBegin, HIntermediate, HExpert})
        for (int i = 0; i < kTopEntries; ++i) {
            table[i].Level = ULONG(kTopEntries - i);
            name(table[i].Name);
        }
    for (BestLevel* table : {BBegin, BIntermediate, BExpert})
        for (int i = 0; i < kBestTimeLevels; ++i) {
            table[i].Time = ULONG(100000 + 37 * i);
            name(table[i].Name);
        }
}

void ClearTables() {
    for (HScore* table : {HBegin, HIntermediate, HExpert})
        std::memset(table, 0, sizeof(HScore) * kTopEntries);
    for (BestLevel* table : {BBegin, BIntermediate, BExpert})
        std::memset(table, 0, sizeof(BestLevel) * kBestTimeLevels);
}

// A load that read nothing would be fast and wrong.
bool TablesRead() { return BExpert[kBestTimeLevels - 1].Time != 0 && HBegin[0].Level != 0; }

// A fresh folder as the current one, with a full score file in it and the
// tables in memory empty.
class ScoreFolder {
public:
    ScoreFolder() {
        std::filesystem::current_path(folder_.path());
        FillTables();
        // Written as it is, not saved: a save adds only the records a run
        // made since its last load, and the benchmark runs again and again.
        std::ofstream(kScoreFileName, std::ios::binary) << ScoreFileText();
        if (!std::filesystem::exists(kScoreFileName)) {
            std::fputs("scores_bench: the score file was not written\n", stderr);
            std::exit(1);
        }
        ClearTables();
    }
    ~ScoreFolder() { std::filesystem::current_path("/"); }
    ScoreFolder(const ScoreFolder&) = delete;
    ScoreFolder& operator=(const ScoreFolder&) = delete;

private:
    TempFolder folder_{"pmskreel-scores"};
};

void BM_LoadScores(benchmark::State& state) {
    ScoreFolder folder;
    for (auto _ : state) LoadScores();
    if (!TablesRead()) state.SkipWithError("the records were not read");
}
BENCHMARK(BM_LoadScores)->Unit(benchmark::kMicrosecond);

void BM_SaveScores(benchmark::State& state) {
    ScoreFolder folder;
    LoadScores();
    if (!TablesRead()) state.SkipWithError("the records were not read");
    for (auto _ : state) SaveScores();
}
BENCHMARK(BM_SaveScores)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A record made in play: the save reads the file as it is, adds the record
// and writes, syncs and renames a new file, as each name dialog's close
// does; the game's next frame waits for it.
void BM_SaveANewRecord(benchmark::State& state) {
    ScoreFolder folder;
    LoadScores();
    if (!TablesRead()) state.SkipWithError("the records were not read");
    ULONG time = BBegin[0].Time;
    for (auto _ : state) {
        BBegin[0].Time = --time;  // faster than the one before: a new best
        if (!SaveScores()) state.SkipWithError("the record was not saved");
    }
}
BENCHMARK(BM_SaveANewRecord)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What a run of the program costs in all: one load at start, one save at
// exit.
void BM_LoadScoresAndSaveScores(benchmark::State& state) {
    ScoreFolder folder;
    for (auto _ : state) {
        LoadScores();
        SaveScores();
    }
    if (!TablesRead()) state.SkipWithError("the records were not read");
}
BENCHMARK(BM_LoadScoresAndSaveScores)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
