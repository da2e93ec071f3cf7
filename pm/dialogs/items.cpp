// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The dialog item calls: messages and texts addressed by control id.
#include "pm/controls/classes.h"

// Finds a dialog's control by its id and passes a message or text to it; an id that isn't found
// gives zero, FALSE or an empty text.
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const HWND item = WinWindowFromID(hwndDlg, idItem);
    if (item == NULLHANDLE) return MRFROMLONG(0);
    return WinSendMsg(item, msg, mp1, mp2);
}

BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
    const HWND item = WinWindowFromID(hwndDlg, idItem);
    if (item == NULLHANDLE) return FALSE;
    // The control is offered the text in a message first; only when it answers zero does the text
    // become its window text.
    if (WinSendMsg(item, pm::ctl::kMsgSetItemText, MPFROMP(pszText), MPVOID)) return TRUE;
    return WinSetWindowText(item, pszText);
}

ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer) {
    const HWND item = WinWindowFromID(hwndDlg, idItem);
    if (item == NULLHANDLE) {
        // Even an empty string needs one byte, hence the size check.
        if (pchBuffer != nullptr && cchBufferMax > 0) *pchBuffer = '\0';
        return 0;
    }
    return ULONG(WinQueryWindowText(item, cchBufferMax, pchBuffer));
}
