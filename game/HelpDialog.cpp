// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game/HelpDialog.h"

#include "game/HelpText.h"
#include "resources/ids.h"

// Fills the list box with the help lines when the dialog opens, scrolls it to the section of the
// chosen menu item, and closes on OK or Cancel.
MRESULT HelpDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG: {
        // Appending at the end keeps list indexes equal to HelpLines() indexes, which the scroll
        // below relies on.
        for (const char* line : HelpLines())
            WinSendDlgItemMsg(hwndDlg, IDC_HELPTEXT, LM_INSERTITEM, MPFROMSHORT(LIT_END),
                              MPFROMP(line));
        const auto* command = static_cast<const USHORT*>(PVOIDFROMMP(mp2));
        // Without a command the text opens at its first line.
        const int top = command != nullptr ? HelpLineOf(*command) : 0;
        WinSendDlgItemMsg(hwndDlg, IDC_HELPTEXT, LM_SETTOPINDEX, MPFROMSHORT(top), MPVOID);
        // The keys scroll the text from the start.
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndDlg, IDC_HELPTEXT));
        // TRUE tells the dialog manager that the focus was set here, so it keeps it.
        return MRFROMLONG(TRUE);
    }
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == DID_OK || SHORT1FROMMP(mp1) == DID_CANCEL) {
            WinDismissDlg(hwndDlg, TRUE);
            return MRFROMLONG(0);
        }
        return WinDefDlgProc(hwndDlg, msg, mp1, mp2);
    default: return WinDefDlgProc(hwndDlg, msg, mp1, mp2);
    }
}
