// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The window of a modal dialog or message box: a top-level window of the
// stand-in's dialog class whose messages go to the dialog procedure, with
// its controls laid out in pixels.
#pragma once

#include <string>
#include <vector>

#include "pm/pm.h"

namespace pm::dialog {

struct ItemLayout {
    PCSZ windowClass = WC_STATIC;
    std::string text;
    ULONG style = 0;
    LONG x = 0, y = 0, cx = 0, cy = 0;  // pixels, in the dialog
    USHORT id = MIT_NONE;
    PRESPARAMS pres{PP_NONE, PP_NONE, nullptr};
};

struct DialogLayout {
    USHORT frameId = 0;
    ULONG frameStyle = 0;
    LONG x = 0, y = 0, cx = 0, cy = 0;  // pixels, on the desktop
    std::string title;
    std::vector<ItemLayout> items;
};

struct DialogItem {
    HWND hwnd = NULLHANDLE;
    bool isPushButton = false;
    ULONG style = 0;
};

struct DialogState {
    PFNWP proc = nullptr;
    std::vector<DialogItem> items;  // in template order: the tab order
    bool dismissed = false;
    ULONG result = 0;
};

void RegisterDialogClass(HAB hab);
// Creates the dialog window and its controls, owned by `owner`; 0 on failure.
HWND CreateDialogWindow(const DialogLayout& layout, HWND owner, PFNWP proc);
// The state of a dialog window, or null for any other window.
DialogState* DialogStateOf(HWND hwnd);

// The first control that takes the focus from Tab, or 0.
HWND FirstTabStop(const DialogState& state);
// The control `step` (+1 or -1) tab stops away from the one with the focus.
HWND NextTabStop(const DialogState& state, HWND focus, int step);

}  // namespace pm::dialog
