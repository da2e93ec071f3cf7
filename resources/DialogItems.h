// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The kinds of control the game's dialogs are made of, each with the styles
// every control of its kind carries: all are visible, and the controls a
// player works with (buttons, lists, entry fields) are tab stops.
#pragma once

#include "pm/resource.h"

namespace resources {

constexpr PRESPARAMS kNoPresentation{PP_NONE, PP_NONE, nullptr};

constexpr PRESPARAMS Foreground(LONG rgb, PCSZ font = nullptr) { return {rgb, PP_NONE, font}; }

struct Box {
    LONG x, y, cx, cy;
};

// The window system's style flags are unsigned long constants; a window's
// style is 32 bits wide.
constexpr ULONG Style(unsigned long flags) { return static_cast<ULONG>(flags); }

constexpr PmDlgItem Control(PCSZ windowClass, PCSZ text, unsigned long style, Box box, USHORT id,
                            PRESPARAMS pres) {
    return {windowClass, text, Style(WS_VISIBLE | style), box.x, box.y, box.cx, box.cy, id, pres};
}

// A text without an id of its own; `layout` holds its DT_* flags.
constexpr PmDlgItem Label(PCSZ text, unsigned long layout, Box box,
                          PRESPARAMS pres = kNoPresentation, USHORT id = MIT_NONE) {
    return Control(WC_STATIC, text, SS_TEXT | layout, box, id, pres);
}

// A static control showing an icon or bitmap resource named "#id".
constexpr PmDlgItem Picture(PCSZ reference, unsigned long kind, Box box, USHORT id = MIT_NONE) {
    return Control(WC_STATIC, reference, kind, box, id, kNoPresentation);
}

// Every dialog closes through its OK button, which Enter presses.
constexpr PmDlgItem OkButton(Box box) {
    return Control(WC_BUTTON, "OK", WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, box, DID_OK,
                   kNoPresentation);
}

constexpr PmDlgItem ListBox(USHORT id, PCSZ text, Box box, PRESPARAMS pres = kNoPresentation) {
    return Control(WC_LISTBOX, text, WS_TABSTOP, box, id, pres);
}

constexpr PmDlgItem EntryField(USHORT id, Box box) {
    return Control(WC_ENTRYFIELD, "", WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL, box, id,
                   kNoPresentation);
}

// The game's dialogs have a border but no title bar, and restore what lay
// beneath them when they close.
constexpr ULONG kDialogFrameStyle =
    Style(FS_DLGBORDER | WS_CLIPSIBLINGS | WS_SAVEBITS | WS_VISIBLE);

}  // namespace resources
