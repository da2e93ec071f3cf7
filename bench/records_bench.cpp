// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The records server's verifiers: checks a second of one warm verifier
// (one core) for a one-minute and a one-hour run, and the most memory one
// check's process holds. Each run is played as the window records it: a
// frame tick every 16 or 17 ms and a step every second, its claims those
// the game gives. The hero of a played run is soon caught; a waiting run
// takes no step, so that its level's clock runs, and is drawn, at every
// tick of the hour.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "app/records/verifier_pool.h"
#include "tools/sim/verify.h"

namespace {

constexpr long long kCalendar = 1'798'200'000;

// A run as the recorder writes it: a frame tick every 16 or 17 ms, in runs
// of tick-only batches, and a step left or right once a second; `claims`
// are its header's lines from `won` to `end`.
std::string Played(int seconds, bool stepping,
                   const std::string& claims = "# end Ready beginner 1\n") {
    const char* const steps[] = {"k 6 15 0 4b\nk 46 15 0 4b\n", "k 6 17 0 4d\nk 46 17 0 4d\n"};
    std::string body = "b 0\nc " + std::to_string(kCalendar) + "\n";
    long long batches = 1, span = 0;
    for (int second = 0; second < seconds; ++second) {
        body += "b 16\n" + std::string(stepping ? steps[second % 2] : "");
        std::string ticks = "t ";
        for (int tick = 1; tick < 60; ++tick) {
            const int ms = tick % 3 == 0 ? 16 : 17;
            ticks += char('!' + ms);
            span += ms;
        }
        body += ticks + "\n";
        batches += 60;
        span += 16;
    }
    return "# pmskreel replay 2\n# game pmSkreel " PMSKREEL_VERSION "\n# start calendar " +
           std::to_string(kCalendar) + " clock 1000 skill beginner\n# length " +
           std::to_string(batches) + " " + std::to_string(span) + "\n" + claims + body;
}

VerifierPool& Pool() {
    static VerifierPool pool({VERIFY_WORKER_PATH, 1, 60, 0});
    return pool;
}

// The run with the claims its check finds.
std::string GenuineRun(int seconds, bool stepping) {
    const Verdict found = Pool().Verify(Played(seconds, stepping));
    std::istringstream lines(found.achieved);
    std::string claims;
    // What the run achieved comes first; the claims it did not match after.
    for (std::string line; std::getline(lines, line) && line.rfind("mismatch", 0) != 0;)
        if (line.rfind("won ", 0) == 0 || line.rfind("top20 ", 0) == 0 ||
            line.rfind("end ", 0) == 0)
            claims += "# " + line + "\n";
    return Played(seconds, stepping, claims);
}

// The largest resident size of a process that checks the run once, in MB.
double CheckMegabytes(const std::string& replay) {
    const pid_t child = fork();
    if (child == 0) {
        std::FILE* nowhere = std::fopen("/dev/null", "w");
        _exit(VerifyReplayText(replay, "the run", nowhere));
    }
    int status = 0;
    rusage used{};
    wait4(child, &status, 0, &used);
    return double(used.ru_maxrss) / 1024.0;
}

void BM_VerifyRun(benchmark::State& state, bool stepping) {
    const std::string replay = GenuineRun(int(state.range(0)), stepping);
    for (auto _ : state) {
        const Verdict verdict = Pool().Verify(replay);
        if (verdict.kind != Verdict::Kind::Match) {
            state.SkipWithError(("the run does not verify: " + verdict.reasons).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["replay_KB"] = double(replay.size()) / 1024.0;
    state.counters["check_peak_MB"] = CheckMegabytes(replay);
}
BENCHMARK_CAPTURE(BM_VerifyRun, played, true)
    ->Arg(0)
    ->Arg(60)
    ->Arg(3600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_VerifyRun, waiting, false)
    ->Arg(3600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
