// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The procedures of the score and About dialogs.
#pragma once

#include "pm/pm.h"

// About (dialog 5): OK or Escape closes it.
MRESULT AboutDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);
// High Scores (dialog 6): lists the three top-20 tables as they stand.
MRESULT HScoreDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);
// Name entry (dialogs 8 and 9): edits the record name given as the create
// parameter in place; OK and Escape both store the field's text.
MRESULT BestLevelDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);
