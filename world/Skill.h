// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The three skills a game is played at. Their values are also the menu ids
// of their items: the game window keeps the skill as the id of the item it
// checks.
#pragma once

#include "pm/pm.h"

namespace Skill {

inline constexpr LONG Beginner = 211;
inline constexpr LONG Intermediate = 212;
inline constexpr LONG Expert = 213;

}  // namespace Skill
