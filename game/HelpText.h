// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What the Help menu's window shows: one text of lines, in sections that
// the four help items open at.
#pragma once

#include <span>

#include "pm/pm.h"

std::span<const char* const> HelpLines();
// The line that the help item `command` (IDM_HELPINDEX to IDM_KEYSHELP)
// shows first.
int HelpLineOf(USHORT command);
