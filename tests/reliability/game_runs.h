// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Runs of skreel-sim for the reliability tests, and the ways through the
// game that leave records behind.
//
// They rest on one board: Beginner level 1 of calendar second 231171,
// whose two creatures start trapped, so that the hero's first step wins
// it; on the level 2 that follows, the creatures catch a hero who waits.
#pragma once

#include <string>
#include <vector>

#include "run_area.h"
#include "tests/support/child_process.h"

inline constexpr const char* kTrappedCalendar = "231171";

// skreel-sim on that calendar in the area's game/, behind an optional
// wrapper command, with extra environment settings.
Launch SimLaunch(const RunArea& area, const std::vector<std::string>& wrapper = {},
                 const std::vector<std::string>& environment = {});

struct Finished {
    Ending ending;
    std::string output;
};
// Feeds the whole script and waits for the end.
Finished RunScript(const Launch& launch, const std::string& script);

// Level 1 won in `ms` milliseconds, `name` entered for the new best time,
// the congratulation over: level 2 is Ready.
std::string WinLevelOne(unsigned ms, const std::string& name);
// The first step on level 2 (from Ready to Playing).
std::string PlayOn();
// Creature turns until the waiting hero is caught on level 2, which opens
// the top-20 name entry (one level completed).
std::string GetCaught();

// The environment that loads a shim into the program under test, even one
// built with AddressSanitizer.
std::vector<std::string> Preloaded(const std::string& shim, std::vector<std::string> settings);
