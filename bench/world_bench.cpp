// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The rules of the board on the game's own boards, drawing included: level
// generation, the creatures' turn, the two checks of every tick and the
// hero's longest ordinary push.
#include <benchmark/benchmark.h>

#include "headless_game.h"
#include "manual_timing.h"
#include "world/Skill.h"
#include "world/Skreel.h"

namespace {

// Expert from level 10 on is the fullest board with six creatures.
constexpr LONG kSixCreatureSkill = Skill::Expert;
constexpr ULONG kSixCreatureLevel = 10;

void BM_GenerateNewGame(benchmark::State& state) {
    // The calendar moves on a second for every board: a different board
    // each time. Generation only hands the bitmaps on, so none are loaded.
    long long second = 0;
    GameBoard g([&second] { return second; });
    g.iCurrentSkill = LONG(state.range(0));
    g.iLevel = ULONG(state.range(1));
    TimeEach(
        state,
        [&] {
            g.ClearBlocks();
            ++second;
        },
        [&] { g.GenerateNewGame(); });
    state.counters["blocks"] = [&] {
        int n = 0;
        while (g.Blocks[n] != nullptr) ++n;
        return n;
    }();
    g.ClearBlocks();
}
BENCHMARK(BM_GenerateNewGame)
    ->ArgNames({"skill", "level"})
    ->ArgsProduct({{Skill::Beginner, Skill::Intermediate, Skill::Expert}, {1, 50}})
    ->UseManualTime();

// The board in a window's presentation space, as the turn cycle has it.
class BoardInPlay {
public:
    BoardInPlay() : hps_(WinGetPS(HeadlessGame::Get().client())) {}
    ~BoardInPlay() { WinReleasePS(hps_); }
    BoardInPlay(const BoardInPlay&) = delete;
    BoardInPlay& operator=(const BoardInPlay&) = delete;
    HPS hps() const { return hps_; }

private:
    HPS hps_;
};

void BM_moveSkreels(benchmark::State& state) {
    HeadlessGame& hg = HeadlessGame::Get();
    hg.NewBoard(kSixCreatureSkill, kSixCreatureLevel, 1);
    MainWindow& g = hg.game();
    BoardInPlay board;
    const Placement creatures(g.Skreels);
    // Every creature back on its cell and live, so each turn is the first
    // one of the level: every creature has its way to go.
    auto reset = [&] {
        creatures.Restore();
        for (int i = 0; g.Skreels[i] != nullptr; ++i) g.Skreels[i]->live();
    };
    TimeEach(state, reset, [&] { moveSkreels(g.Blocks, g.Skreels, *g.Hero, board.hps()); });
    state.counters["creatures"] = double(g.badguy);
}
BENCHMARK(BM_moveSkreels)->UseManualTime();

void BM_checkbadguys(benchmark::State& state) {
    HeadlessGame& hg = HeadlessGame::Get();
    hg.NewBoard(kSixCreatureSkill, kSixCreatureLevel, 1);
    MainWindow& g = hg.game();
    for (auto _ : state) benchmark::DoNotOptimize(checkbadguys(g.Blocks, g.Skreels));
}
BENCHMARK(BM_checkbadguys);

void BM_checkhero(benchmark::State& state) {
    HeadlessGame& hg = HeadlessGame::Get();
    hg.NewBoard(kSixCreatureSkill, kSixCreatureLevel, 1);
    MainWindow& g = hg.game();
    for (auto _ : state) benchmark::DoNotOptimize(checkhero(g.Skreels, *g.Hero));
}
BENCHMARK(BM_checkhero);

// A line of ten blocks in row 10 with the hero before it, on a board whose
// top and bottom three rows are walls: the lists are as long as a real
// level's, so each step of the push searches as much.
void BuildPushBoard(MainWindow& g) {
    g.ClearBlocks();
    auto piece = [](PlayChar* p, int x, int y) {
        p->range(0, 0, kBoardColumns - 1, kBoardRows - 1);
        p->position(x, y);
        return p;
    };
    int k = 0;
    for (int x = 3; x < 13; ++x) g.Blocks[k++] = piece(new BlockCl(g.hBM_Block[0]), x, 10);
    for (int y : {0, 1, 2, 17, 18, 19})
        for (int x = 0; x < kBoardColumns; ++x)
            g.Blocks[k++] = piece(new BlockCl(g.hBM_Block[1]), x, y);
    g.Blocks[k] = nullptr;
    g.Skreels[0] = piece(new SkreelCl(g.hBM_Skreel), 28, 5);
    g.Skreels[1] = piece(new SkreelCl(g.hBM_Skreel), 28, 14);
    g.Skreels[2] = nullptr;
    g.badguy = 2;
    g.Hero = static_cast<HeroCl*>(piece(new HeroCl(g.hBM_Hero), 2, 10));
}

void BM_HeroPushTenBlocks(benchmark::State& state) {
    MainWindow& g = HeadlessGame::Get().game();
    BuildPushBoard(g);
    BoardInPlay board;
    const Placement blocks(g.Blocks);
    DirClass right;
    right.right();
    int moved = 0;
    TimeEach(
        state,
        [&] {
            blocks.Restore();
            g.Hero->position(2, 10);
        },
        [&] { moved += move(g.Blocks, g.Skreels, *g.Hero, right, board.hps()); });
    // Every push must have gone through, or the figure is of a refusal.
    if (moved != int(state.iterations())) state.SkipWithError("the push was refused");
}
BENCHMARK(BM_HeroPushTenBlocks)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
