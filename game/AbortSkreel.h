// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The fatal-error path of start-up.
#pragma once

#include "pm/pm.h"

// Beeps, shows the window system's last error in the "Error Msg" box and
// asks the message loop to end, so that the program stops through its
// ordinary shutdown (which still saves the scores). Either handle may be 0.
// Only the first failure of a run is reported; later calls only ask the
// loop to end.
void AbortSkreel(HWND hwndFrame, HWND hwndClient);

// Whether AbortSkreel ran in this run: the program then ends with a failure
// status, so that a start-up failure is not reported as success.
bool SkreelAborted();
