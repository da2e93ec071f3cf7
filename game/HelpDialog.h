// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The Help menu's window: the help text, scrolled to a section, and OK.
#pragma once

#include "pm/pm.h"

// Help (dialog 10); the create parameter points to the help item's command
// id, which chooses the section shown first.
MRESULT HelpDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);
