// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The states of play by name, as skreel-sim's dump and a replay's header
// write them.
#pragma once

#include "pm/pm.h"

// The name of a state of MainWindow::GameState.
const char* GameStateName(LONG state);
