// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/dialogs/face.h"

#include "pm/controls/look.h"

namespace pm::dialog {

// Fills the dialog's face and draws its border just inside the window edge, with an extra dark
// outline under FS_DLGBORDER.
void PaintDialogFace(HWND dlg, HPS hps) {
    using namespace pm::ctl;
    RECTL area;
    WinQueryWindowRect(dlg, &area);
    FillRgb(hps, area, kFace);
    if (WinQueryWindowULong(dlg, QWL_STYLE) & FS_DLGBORDER) {
        FrameRgb(hps, area, kDarkShadow);
        Bevel(hps, Inset(area, 1), true);
    } else {
        Bevel(hps, area, true);
    }
}

// Keep in step with PaintDialogFace: CreateDialogWindow uses this width as the margin that keeps
// controls off the border.
LONG DialogBorderWidth(ULONG style) { return (style & FS_DLGBORDER) ? 3 : 2; }

}  // namespace pm::dialog
