// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "replay/picture.h"

#include <cstdio>
#include <string>
#include <utility>

#include "pm/headless.h"

// Plays a recorded game on the headless display and can save its last picture. LoadReplay,
// PlayRecordedGame and SavePng all report through why, and a text left there ends the run with 2.
int PlayReplayHeadless(const char* path, const char* shot, const RunProgram& program) {
    std::string why;
    std::optional<Replay> replay = LoadReplay(path, &why);
    if (replay && replay->format != kReplayBatchFormat)
        why = std::string(path) + ": a script replay: play it with skreel-sim < " + path;
    if (!why.empty()) {
        std::fprintf(stderr, "skreel-sim: %s\n", why.c_str());
        return 2;
    }
    // The picture when the batches ran out: the program closes after it.
    pm::Image last;
    // This comes before PlayRecordedGame, which takes over the chosen display and is given the
    // replay by move.
    pm::headless::Use(replay->clock, replay->calendar);
    const int status = PlayRecordedGame(
        std::move(*replay), program, ReplayDisplay::Pacing::Immediate,
        [&last](const ReplayDisplay& player) {
            // The watcher may be called for many batches, but a picture is taken only once the
            // player has ended.
            if (player.ended()) last = pm::headless::Screenshot();
        },
        &why);
    if (!why.empty() || status != 0) {
        std::fprintf(
            stderr, "skreel-sim: %s\n",
            why.empty() ? (std::string(path) + ": the game did not start").c_str() : why.c_str());
        return 2;
    }
    if (shot != nullptr && !pm::headless::SavePng(last, shot, &why)) {
        std::fprintf(stderr, "skreel-sim: cannot save '%s': %s\n", shot, why.c_str());
        return 2;
    }
    return 0;
}
