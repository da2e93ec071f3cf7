// The game window's two busiest messages on the headless display: the timer
// tick of a level in play, which comes once a screen frame, and the paint
// of a full board, which follows every new level, capture and won level.
#include <benchmark/benchmark.h>

#include "bench/allocation_count.h"
#include "bench/headless_game.h"
#include "game/Painting.h"
#include "pm/compositor.h"
#include "pm/headless.h"
#include "resources/ids.h"
#include "shell/Main.h"

namespace {

constexpr ULONG kFrameMs = 16;  // a tick per frame of a 60 Hz screen

// Reports the heap allocations of the loop, per iteration.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state) : state_(state), start_(AllocationsSoFar()) {}
    ~AllocationCounter() {
        state_.counters["allocs"] =
            benchmark::Counter(double(AllocationsSoFar() - start_), benchmark::Counter::kAvgIterations);
    }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

private:
    benchmark::State& state_;
    std::uint64_t start_;
};

// A level in play whose creatures are not due to step: the tick of nearly
// every frame (a creature step is BM_moveSkreels).
MainWindow& LevelInPlay() {
    HeadlessGame& hg = HeadlessGame::Get();
    hg.NewBoard(IDM_BEGINNER, 1, 1);
    MainWindow& g = hg.game();
    g.GameState = MainWindow::Playing;
    MainWindow::uLevelTime = WinGetCurrentTime(Main::hab);
    return g;
}

// One frame's tick: the clock advances by a frame, so the clock text
// changes as on screen.
void NextFrameTick(HWND client) {
    pm::headless::AdvanceClock(kFrameMs);
    MainWindow::uElapsedTime = WinGetCurrentTime(Main::hab);
    WinSendMsg(client, WM_TIMER, MPFROMSHORT(1), MPVOID);
}

void BM_TimerTickPlaying(benchmark::State& state) {
    MainWindow& g = LevelInPlay();
    const HWND client = HeadlessGame::Get().client();
    {
        AllocationCounter allocations(state);
        for (auto _ : state) NextFrameTick(client);
    }
    if (g.GameState != MainWindow::Playing) state.SkipWithError("the level ended during the ticks");
}
BENCHMARK(BM_TimerTickPlaying);

// After a capture nothing changes on screen, yet the ticks go on, each
// making the two checks: the whole cost of a game left standing.
void BM_TimerTickCaught(benchmark::State& state) {
    MainWindow& g = LevelInPlay();
    g.GameState = MainWindow::Caught;
    const HWND client = HeadlessGame::Get().client();
    {
        AllocationCounter allocations(state);
        for (auto _ : state) NextFrameTick(client);
    }
    if (g.GameState != MainWindow::Caught) state.SkipWithError("the game left Caught");
}
BENCHMARK(BM_TimerTickCaught);

// The tick and the stand-in's work for that frame: composing what the tick
// drew into the picture the display presents.
void BM_TimerTickAndCompose(benchmark::State& state) {
    MainWindow& g = LevelInPlay();
    const HWND client = HeadlessGame::Get().client();
    pm::ComposeAndPresent();
    {
        AllocationCounter allocations(state);
        for (auto _ : state) {
            NextFrameTick(client);
            pm::ComposeAndPresent();
        }
    }
    if (g.GameState != MainWindow::Playing) state.SkipWithError("the level ended during the ticks");
}
BENCHMARK(BM_TimerTickAndCompose);

// Beginner's first level has the most blocks of any level.
void BM_FullPaint(benchmark::State& state) {
    HeadlessGame& hg = HeadlessGame::Get();
    hg.NewBoard(IDM_BEGINNER, 1, 1);
    AllocationCounter allocations(state);
    for (auto _ : state) RepaintNow(hg.client());
}
BENCHMARK(BM_FullPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
