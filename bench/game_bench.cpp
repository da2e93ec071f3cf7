// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The game window's two busiest messages on the headless display: the timer
// tick of a level in play, which comes once a screen frame, and the paint
// of a full board, which follows every new level, capture and won level.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "game/Main.h"
#include "game/Painting.h"
#include "headless_game.h"
#include "pm/headless.h"
#include "resources/ids.h"

namespace {

constexpr ULONG kFrameMs = 16;  // a tick per frame of a 60 Hz screen

// Reports the heap allocations of the loop, per iteration.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state)
        : state_(state), start_(AllocationsSoFar()) {}
    ~AllocationCounter() {
        state_.counters["allocs"] = benchmark::Counter(double(AllocationsSoFar() - start_),
                                                       benchmark::Counter::kAvgIterations);
    }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

private:
    benchmark::State& state_;
    std::uint64_t start_;
};

// The boards of the ticks: Beginner's first level has the most blocks of
// any, Expert's tenth the most blocks among those with six creatures (the
// most there are), so the two checks search the longest lists.
void TickBoards(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"skill", "level"})->Args({IDM_BEGINNER, 1})->Args({IDM_EXPERT, 10});
}

// One frame's tick: the clock advances by a frame, so the clock text
// changes as on screen; no creature step is due (that is BM_moveSkreels).
void NextFrameTick(HWND client) {
    pm::headless::AdvanceClock(kFrameMs);
    MainWindow::uElapsedTime = WinGetCurrentTime(Main::hab);
    WinSendMsg(client, WM_TIMER, MPFROMSHORT(1), MPVOID);
}

// What follows each tick on screen.
enum class AfterTick { Nothing, Compose };

// Ticks of a level in `gameState`: Playing is nearly every frame of a game;
// Caught is a game left standing after a capture, where nothing changes on
// screen and yet every tick makes the two checks. Composing adds the
// stand-in's work for the frame, putting what the tick drew into the
// picture the display presents.
void BM_TimerTick(benchmark::State& state, LONG gameState, AfterTick after) {
    HeadlessGame& hg = HeadlessGame::Get();
    hg.NewBoard(LONG(state.range(0)), ULONG(state.range(1)), 1);
    MainWindow& g = hg.game();
    g.GameState = gameState;
    MainWindow::uLevelTime = WinGetCurrentTime(Main::hab);
    pm::headless::ComposeAndPresent();
    {
        AllocationCounter allocations(state);
        for (auto _ : state) {
            NextFrameTick(hg.client());
            if (after == AfterTick::Compose) pm::headless::ComposeAndPresent();
        }
    }
    if (g.GameState != gameState) state.SkipWithError("the game changed state during the ticks");
}
BENCHMARK_CAPTURE(BM_TimerTick, Playing, MainWindow::Playing, AfterTick::Nothing)
    ->Apply(TickBoards);
BENCHMARK_CAPTURE(BM_TimerTick, Caught, MainWindow::Caught, AfterTick::Nothing)->Apply(TickBoards);
BENCHMARK_CAPTURE(BM_TimerTick, PlayingAndCompose, MainWindow::Playing, AfterTick::Compose)
    ->Apply(TickBoards);

// Beginner's first level: the board with the most blocks.
void BM_FullPaint(benchmark::State& state) {
    HeadlessGame& hg = HeadlessGame::Get();
    hg.NewBoard(IDM_BEGINNER, 1, 1);
    AllocationCounter allocations(state);
    for (auto _ : state) RepaintNow(hg.client());
}
BENCHMARK(BM_FullPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
