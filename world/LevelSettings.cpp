// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "world/LevelSettings.h"

namespace {

struct SkillBase {
    LONG creatures;
    double moveTime;
};

// An unknown skill plays as a beginner.
SkillBase BaseFor(LONG skill) {
    switch (skill) {
    case Skill::Intermediate: return {3, 1000.0};
    case Skill::Expert: return {4, 900.0};
    default: return {2, 1200.0};
    }
}

struct LevelStep {
    ULONG lastLevel;  // the step applies up to this level
    float threshold;
    double fasterBy;  // ms taken off the skill's step interval
    LONG moreCreatures;
};

constexpr LevelStep kSteps[] = {
    {1, 0.35f, 0.0, 0},    {5, 0.34f, 50.0, 1},   {9, 0.33f, 50.0, 1},   {14, 0.32f, 90.0, 2},
    {19, 0.31f, 120.0, 2}, {29, 0.29f, 130.0, 2}, {39, 0.27f, 160.0, 2}, {49, 0.25f, 200.0, 2},
};

// From level 50 on the pace keeps shortening by 4 ms a level, computed in
// 32-bit unsigned arithmetic as it always was.
constexpr float kLateThreshold = 0.20f;
constexpr LONG kLateMoreCreatures = 2;

}  // namespace

LevelSettings SettingsFor(LONG skill, ULONG level) {
    const SkillBase base = BaseFor(skill);
    for (const LevelStep& step : kSteps) {
        if (level <= step.lastLevel) {
            return {base.creatures + step.moreCreatures, base.moveTime - step.fasterBy,
                    step.threshold};
        }
    }
    const ULONG lateSlowdown = 4u * level;
    return {base.creatures + kLateMoreCreatures, base.moveTime - static_cast<double>(lateSlowdown),
            kLateThreshold};
}
