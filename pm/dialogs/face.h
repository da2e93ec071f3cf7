#pragma once

#include "pm/pm.h"

namespace pm::dialog {

// The dialog's grey face and its raised border (heavier with FS_DLGBORDER).
void PaintDialogFace(HWND dlg, HPS hps);

}  // namespace pm::dialog
