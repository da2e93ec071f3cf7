// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// WinDefDlgProc: what a dialog does with the messages its procedure leaves.
#include "pm/controls/look.h"
#include "pm/dialogs/dialog_window.h"
#include "pm/dialogs/face.h"

namespace pm::dialog {

namespace {

// Turns the messages a dialog procedure passes on into button presses, focus moves, dismissal and
// painting. Enter and Escape don't end the dialog themselves: they post a WM_COMMAND, which goes
// through the dialog procedure first and dismisses the dialog only if that procedure hands it to
// WinDefDlgProc. Which button or tab stop a key reaches is worked out from the item list in the
// dialog's state.
void PostCommand(HWND dlg, USHORT id, USHORT source) {
    WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(source, FALSE));
}

// Enter presses the push button that has the focus, else the default one.
bool PressDefault(HWND dlg, const DialogState& state) {
    const HWND focus = WinQueryFocus(HWND_DESKTOP);
    const DialogItem* chosen = nullptr;
    for (const DialogItem& item : state.items) {
        if (!item.isPushButton || !WinIsWindowEnabled(item.hwnd)) continue;
        // An enabled push button with the focus ends the search and replaces a default button
        // found earlier. Without one, the first enabled default button in template order stays
        // chosen.
        if (item.hwnd == focus) {
            chosen = &item;
            break;
        }
        if ((item.style & BS_DEFAULT) && chosen == nullptr) chosen = &item;
    }
    if (chosen == nullptr) return false;
    PostCommand(dlg, WinQueryWindowUShort(chosen->hwnd, QWS_ID), CMDSRC_PUSHBUTTON);
    return true;
}

bool MoveFocus(const DialogState& state, int step) {
    const HWND next = NextTabStop(state, WinQueryFocus(HWND_DESKTOP), step);
    if (next == NULLHANDLE) return false;
    WinSetFocus(HWND_DESKTOP, next);
    return true;
}

bool OnChar(HWND dlg, MPARAM mp1, MPARAM mp2) {
    const USHORT flags = SHORT1FROMMP(mp1);
    const DialogState* state = DialogStateOf(dlg);
    // Key releases and plain characters are left unhandled, so a key acts once, when it goes down.
    if (state == nullptr || (flags & KC_KEYUP) || !(flags & KC_VIRTUALKEY)) return false;
    switch (SHORT2FROMMP(mp2)) {
    case VK_ENTER:
    case VK_NEWLINE: return PressDefault(dlg, *state);
    case VK_ESC: PostCommand(dlg, DID_CANCEL, CMDSRC_OTHER); return true;
    case VK_TAB: return MoveFocus(*state, (flags & KC_SHIFT) ? -1 : 1);
    case VK_BACKTAB: return MoveFocus(*state, -1);
    default: return false;
    }
}

void Paint(HWND dlg) {
    const ctl::Painting paint(dlg);
    PaintDialogFace(dlg, paint.hps);
}

}  // namespace

}  // namespace pm::dialog

MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
    case WM_CONTROL: return MRFROMLONG(FALSE);
    case WM_CHAR: return MRFROMLONG(pm::dialog::OnChar(hwndDlg, mp1, mp2));
    // The command id becomes the dialog's result, so a button with id DID_OK ends the dialog with
    // DID_OK.
    case WM_COMMAND: WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1)); return MRFROMLONG(0);
    case WM_CLOSE:
        // Closing a dialog cancels it; it must not end the program's loop.
        pm::dialog::PostCommand(hwndDlg, DID_CANCEL, CMDSRC_OTHER);
        return MRFROMLONG(0);
    case WM_PAINT: pm::dialog::Paint(hwndDlg); return MRFROMLONG(0);
    default: return WinDefWindowProc(hwndDlg, msg, mp1, mp2);
    }
}
