// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#pragma once

#include "pm/pm.h"

namespace pm::dialog {

// The dialog's grey face and its raised border (heavier with FS_DLGBORDER).
void PaintDialogFace(HWND dlg, HPS hps);
// How wide that border is, for a dialog of frame style `style`.
LONG DialogBorderWidth(ULONG style);

}  // namespace pm::dialog
