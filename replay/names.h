// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The names of the recorded games in the replays folder: what a person
// needs to tell them apart, and what the keeping of them needs to read
// back. A name is made of letters, digits, '-', '_' and '.' only, so that
// nothing typed can lead out of the folder.
//
//   DATE_TIME[-N]_SKILL_level-L[_best-S.SSSs][_top20][_NAME].pmreplay
//
// N counts games begun in the same second, from 2; best: the time of the
// highest level whose best time the game set; top20: the game took a place
// in the skill's top-20 table; NAME: the name the player typed last.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "world/Skill.h"

constexpr std::string_view kReplayExtension = ".pmreplay";

struct ReplayName {
    long long calendar = 0;  // the game's start, seconds
    int sequence = 1;        // among games begun in the same second
    long skill = Skill::Beginner;
    unsigned long level = 1;  // the level reached
    std::optional<unsigned long> bestMs;
    bool top20 = false;
    std::string player;  // as typed; written sanitized
};

// The file name; the date and time are local.
std::string ReplayFileName(const ReplayName& name);

// A typed name as it may stand in a file name: letters and digits of
// ASCII and '-' kept, every other character (a whole UTF-8 sequence
// counting as one) '_', at most kNameCharacters of them.
constexpr std::size_t kNameCharacters = 24;
std::string SanitizedPlayerName(std::string_view typed);

// What a file name of ours says; nullopt for any other file.
struct ParsedReplayName {
    std::string stamp;  // DATE_TIME, which orders the games
    int sequence = 1;
    bool best = false;
    bool top20 = false;
    std::string player;  // sanitized
};
std::optional<ParsedReplayName> ParseReplayFileName(std::string_view fileName);
