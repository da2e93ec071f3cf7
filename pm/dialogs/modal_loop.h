// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The modal loop shared by dialogs and message boxes.
#pragma once

#include "pm/pm.h"

namespace pm::dialog {

// The top-level window that holds `hwnd` (a frame for a client), or 0 for
// the desktop, 0 or a window that is gone.
HWND TopLevelOf(HWND hwnd);

// Where a window of cx x cy pixels goes when it asks for (x, y) relative to
// the frame of `owner`: moved as little as needed to lie wholly inside that
// frame. Without an owner frame (x, y) is taken on the desktop as it is.
POINTL PlaceOverOwner(HWND owner, LONG x, LONG y, LONG cx, LONG cy);

// Runs `dlg` modally over its owner until WinDismissDlg (or WM_QUIT, which
// is posted again and cancels the dialog), then destroys it and gives the
// focus back to `previousFocus`. Returns the dismissal result.
ULONG RunModal(HWND dlg, HWND owner, HWND previousFocus);

}  // namespace pm::dialog
