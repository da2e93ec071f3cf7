// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A whole run of skreel-sim, start to exit, on a script of 10,000 timer
// ticks a frame apart with a hero move every ten ticks: the program as a
// script drives it, process start and score file included.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "resources/ids.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

constexpr int kTicks = 10000;
constexpr int kTicksPerMove = 10;
// A caught hero takes no more keys: the game is restarted this often.
constexpr int kTicksPerGame = 500;

std::string TenThousandTickScript() {
    static const char* const kDirections[] = {"up",   "right", "down", "left",
                                              "home", "pgup",  "end",  "pgdn"};
    std::string script;
    int move = 0;
    for (int tick = 0; tick < kTicks; ++tick) {
        if (tick % kTicksPerGame == 0) {
            // A won level's name dialog takes Enter; in play Enter does nothing.
            script += "key enter\nrelease enter\n";
            script += "menu " + std::to_string(IDM_RESTART) + "\n";
        }
        if (tick % kTicksPerMove == 0) {
            const char* key = kDirections[move++ % 8];
            script += std::string("key ") + key + "\nrelease " + key + "\n";
        }
        script += "advance 16\ntick\n";
    }
    return script + "dump\n";
}

class Workspace {
public:
    Workspace() { std::ofstream(folder_.path() / "script") << TenThousandTickScript(); }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // Runs skreel-sim on the script in the folder; its exit status, or -1.
    int Run() const {
        const std::string script = (folder_.path() / "script").string();
        const std::string output = (folder_.path() / "dump").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, script.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addchdir_np(&actions, folder_.path().c_str());
        char* argv[] = {const_cast<char*>(SKREEL_SIM_PATH), nullptr};
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, SKREEL_SIM_PATH, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return -1;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    std::string Dump() const {
        std::ifstream in(folder_.path() / "dump");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    TempFolder folder_{"pmskreel-sim"};
};

void BM_SkreelSimTenThousandTicks(benchmark::State& state) {
    const Workspace workspace;
    for (auto _ : state) {
        if (workspace.Run() != 0) {
            state.SkipWithError("skreel-sim failed on the script");
            break;
        }
    }
    // The run must have reached the end of the script.
    if (workspace.Dump().find("state ") == std::string::npos)
        state.SkipWithError("no dump at the end");
}
BENCHMARK(BM_SkreelSimTenThousandTicks)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
