// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game_runs.h"

#include <cstdlib>

// Builds the launches of the simulator and the scripts fed to it. SimLaunch puts any wrapper words
// ahead of the program, and RunScript carries such a launch from its first input to its end. The
// script makers return whole lines, so their results can be joined in playing order, WinLevelOne
// first.
Launch SimLaunch(const RunArea& area, const std::vector<std::string>& wrapper,
                 const std::vector<std::string>& environment) {
    Launch launch;
    launch.command = wrapper;
    for (const char* word : {SKREEL_SIM_PATH, "--calendar", kTrappedCalendar})
        launch.command.push_back(word);
    launch.directory = area.game();
    launch.environment = environment;
    launch.errorsFile = area.errorsFile();
    return launch;
}

Finished RunScript(const Launch& launch, const std::string& script) {
    ChildProcess run(launch);
    run.Write(script);
    Finished finished;
    finished.ending = run.Wait(60);
    finished.output = run.Output();
    return finished;
}

std::string WinLevelOne(unsigned ms, const std::string& name) {
    return "key up\ntick\nadvance " + std::to_string(ms) + "\ntick\ntype " + name + "\nkey enter\n";
}

std::string PlayOn() { return "key left\nrelease left\ntick\n"; }

// Begins with PlayOn itself, so a script needs only one of the two. The 100 turns move the clock
// on by 150000.
std::string GetCaught() {
    std::string script = PlayOn();
    for (int turn = 0; turn < 100; ++turn) script += "advance 1500\ntick\n";
    return script;
}

std::vector<std::string> Preloaded(const std::string& shim, std::vector<std::string> settings) {
    settings.push_back("LD_PRELOAD=" + shim);
    // An ASan build wants its runtime first; the shim only wraps calls.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options already in the environment are kept, joined by a colon.
    settings.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                       "verify_asan_link_order=0");
    return settings;
}
