// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The message box's critical icon, a control of its own drawn with lines
// and fills: a red disc with a white cross.
#pragma once

#include "pm/pm.h"

namespace pm::msgbox {

constexpr LONG kIconSize = 32;
constexpr PCSZ kCriticalIconClass = "PmCriticalIcon";

void RegisterCriticalIconClass(HAB hab);

}  // namespace pm::msgbox
