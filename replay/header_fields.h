// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What a replay's header says about the run: the score records it started
// from and what it claims to have achieved. The writer, the reader and the
// watcher that sees a game from outside all speak of these.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "world/Skill.h"

struct ReplayLevelWon {
    long skill;  // Skill::Beginner, Intermediate or Expert
    unsigned long level;
    unsigned long ms;  // from the level's set-up to its end
    bool operator==(const ReplayLevelWon&) const = default;
};

struct ReplayTopScore {
    long skill;
    unsigned long levels;  // completed before the capture
    bool operator==(const ReplayTopScore&) const = default;
};

struct ReplayEnd {
    std::string state;  // as skreel-sim's dump names it: Ready, Playing, Caught, ...
    long skill;
    unsigned long level;
    bool operator==(const ReplayEnd&) const = default;
};

struct ReplayScoreLine {
    int line;          // of the score file, from 1
    std::string text;  // the number, one space, the name
};

inline constexpr struct {
    long skill;
    const char* name;
} kReplaySkills[] = {{Skill::Beginner, "beginner"},
                     {Skill::Intermediate, "intermediate"},
                     {Skill::Expert, "expert"}};

// The skill's name as a replay writes it, or null for no skill.
inline const char* ReplaySkillName(long skill) {
    for (const auto& s : kReplaySkills)
        if (skill == s.skill) return s.name;
    return nullptr;
}

inline std::optional<long> ReplaySkillNamed(std::string_view name) {
    for (const auto& s : kReplaySkills)
        if (name == s.name) return s.skill;
    return std::nullopt;
}
