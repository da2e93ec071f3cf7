// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Opening the High Scores dialog, from the menu command to the dialog
// composed on the screen: the first opening of a run (a fresh process each
// time, so that nothing of an earlier opening is cached) and later ones.
// Target: within 50 ms of the key, the first opening included.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "headless_game.h"
#include "pm/headless.h"
#include "resources/ids.h"

namespace {

using Clock = std::chrono::steady_clock;

// Once this process has opened a dialog, its children would inherit what
// that opening loaded: the first openings are measured only before.
bool openedHere = false;

// Seconds from the command to the dialog on the screen; the dialog is then
// closed again.
double OpenHighScores() {
    HeadlessGame& game = HeadlessGame::Get();
    Clock::time_point shown{};
    pm::headless::SetIdleHandler([&] {
        const HWND dialog = pm::headless::ActiveModal();
        if (dialog == 0) return false;
        pm::headless::ComposeAndPresent();
        shown = Clock::now();
        WinDismissDlg(dialog, DID_OK);
        return true;
    });
    const Clock::time_point start = Clock::now();
    WinSendMsg(game.client(), WM_COMMAND, MPFROMSHORT(IDM_HIGHSCORES),
               MPFROM2SHORT(CMDSRC_MENU, 0));
    pm::headless::SetIdleHandler([] { return false; });
    return std::chrono::duration<double>(shown - start).count();
}

void BM_FirstHighScoresOfARun(benchmark::State& state) {
    if (openedHere) {
        state.SkipWithError("run it before BM_LaterHighScores, in a process of its own");
        return;
    }
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) std::abort();
        const pid_t child = fork();
        if (child == 0) {
            const double seconds = OpenHighScores();
            if (write(pipeEnds[1], &seconds, sizeof seconds) != sizeof seconds) _exit(1);
            _exit(0);
        }
        double seconds = 0;
        const bool read_ = read(pipeEnds[0], &seconds, sizeof seconds) == sizeof seconds;
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!read_) state.SkipWithError("the run did not report");
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_FirstHighScoresOfARun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LaterHighScores(benchmark::State& state) {
    openedHere = true;
    OpenHighScores();
    for (auto _ : state) state.SetIterationTime(OpenHighScores());
}
BENCHMARK(BM_LaterHighScores)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
