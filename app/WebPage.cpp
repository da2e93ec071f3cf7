// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "WebPage.h"

#include <emscripten.h>

#include <cstdio>
#include <optional>

#include "game/GameStart.h"
#include "game/MainWindow.h"
#include "game/Status.h"
#include "game/StatusText.h"
#include "pm/page.h"
#include "replay/header_fields.h"
#include "scores/Scores.h"
#include "world/PlayChar.h"
#include "world/Skill.h"
#include "world/Skreel.h"

namespace {

// An asynchronous call returns a whole number of 32 bits at most: the
// second, which may be larger, comes back through *second.
// clang-format off
EM_ASYNC_JS(int, pm_web_world_game_starts, (const char* skill, int level, double* second), {
    var given = await Module.pmWorld.gameStarts(UTF8ToString(skill), level);
    if (given === null) return 0;
    HEAPF64[second >> 3] = given;
    return 1;
});
// clang-format on

// The world records (page/world.js): the calendar second of the game's
// ticket, or none, and the game is played offline. The program waits
// for the page's answer (at most half a second) as for any input.
std::optional<long long> WorldTicket(const GameStart& start) {
    const char* skill = ReplaySkillName(start.skill);
    if (skill == nullptr) return std::nullopt;
    double second = 0;
    if (pm_web_world_game_starts(skill, int(start.level), &second) == 0) return std::nullopt;
    return static_cast<long long>(second);
}

// A tap on the board steps the hero while the keys would: in Ready and
// Playing. The hero's cell is bmi.cx by bmi.cy pixels from (1, 20) of the
// client; the page's points are the frame's.
std::optional<POINTL> HeroFor(POINTL tap) {
    const MainWindow* game = RunningGame();
    if (game == nullptr || game->Hero == nullptr ||
        (game->GameState != MainWindow::Ready && game->GameState != MainWindow::Playing))
        return std::nullopt;
    POINTL corners[2] = {{1, 20}, {1 + kBoardColumns * bmi.cx, 20 + kBoardRows * bmi.cy}};
    WinMapWindowPoints(game->hWndClient, game->hWndFrame, corners, 2);
    if (tap.x < corners[0].x || tap.x >= corners[1].x || tap.y < corners[0].y ||
        tap.y >= corners[1].y)
        return std::nullopt;
    const POINTL cell = game->Hero->location();
    POINTL hero{1 + cell.x * bmi.cx + bmi.cx / 2, 20 + cell.y * bmi.cy + bmi.cy / 2};
    WinMapWindowPoints(game->hWndClient, game->hWndFrame, &hero, 1);
    return hero;
}

const char* SkillText(LONG skill) {
    switch (skill) {
    case Skill::Intermediate: return "Intermediate";
    case Skill::Expert: return "Expert";
    default: return "Beginner";
    }
}

// The status line as the page says it: the running clock would be said
// every moment, so only what it stands beside, and what the state asks of
// the player.
std::string Speech() {
    const MainWindow* game = RunningGame();
    if (game == nullptr || game->iLevel == 0) return "";
    char text[160];
    std::snprintf(text, sizeof text, "Level %u, %s. %s.", unsigned(game->iLevel),
                  SkillText(game->iCurrentSkill),
                  BestTimeText(BestTimeRecord(game->iCurrentSkill, game->iLevel)).c_str());
    std::string spoken = text;
    switch (game->GameState) {
    case MainWindow::Ready: spoken += " Your first step starts the Skreels."; break;
    case MainWindow::Caught: spoken += " " + std::string(kGameOverHint); break;
    case MainWindow::Cleared: spoken += " Level cleared."; break;
    default: break;
    }
    return spoken;
}

}  // namespace

void ConnectWebPage() {
    pm::SetStepOrigin(HeroFor);
    pm::SetStatusSpeech(Speech);
    MainWindow::StartHook = WorldTicket;
}
