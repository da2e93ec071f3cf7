// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// How hard a level is: what the skill starts from and what the level number
// takes away or adds.
#pragma once

#include "pm/pm.h"
#include "world/Skill.h"

struct LevelSettings {
    LONG creatures;
    double moveTime;       // ms between two creature steps; no lower bound
    float blockThreshold;  // a cell gets a block when its draw lies below
};

// `skill` is one of Skill's; an unknown one plays as Beginner.
LevelSettings SettingsFor(LONG skill, ULONG level);
