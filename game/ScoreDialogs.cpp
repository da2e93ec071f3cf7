// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game/ScoreDialogs.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "resources/ids.h"
#include "scores/Scores.h"

namespace {

bool IsOkOrCancel(MPARAM mp1) {
    USHORT command = SHORT1FROMMP(mp1);
    return command == DID_OK || command == DID_CANCEL;
}

// One line per entry, best first, up to the first empty entry. The count is
// printed unsigned: a hand-edited file can hold any 32-bit number.
void FillList(HWND hwndDlg, ULONG listId, const HScore* table) {
    for (int i = 0; i < kTopEntries && table[i].Level != 0; ++i) {
        char line[16 + kNameSize];
        std::snprintf(line, sizeof line, "%3u %.*s", unsigned(table[i].Level),
                      int(strnlen(table[i].Name, kNameSize)), table[i].Name);
        WinSendDlgItemMsg(hwndDlg, listId, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(line));
    }
}

}  // namespace

MRESULT AboutDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND && IsOkOrCancel(mp1)) {
        WinDismissDlg(hwndDlg, 1);
        return MRFROMLONG(0);
    }
    return WinDefDlgProc(hwndDlg, msg, mp1, mp2);
}

MRESULT HScoreDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        for (ULONG id : {IDC_BEGINNERLIST, IDC_INTERMEDIATELIST, IDC_EXPERTLIST})
            WinSendDlgItemMsg(hwndDlg, id, LM_DELETEALL, MPVOID, MPVOID);
        FillList(hwndDlg, IDC_BEGINNERLIST, HBegin);
        FillList(hwndDlg, IDC_INTERMEDIATELIST, HIntermediate);
        FillList(hwndDlg, IDC_EXPERTLIST, HExpert);
        break;
    case WM_COMMAND:
        if (IsOkOrCancel(mp1)) {
            WinDismissDlg(hwndDlg, 1);
            return MRFROMLONG(0);
        }
        break;
    }
    return WinDefDlgProc(hwndDlg, msg, mp1, mp2);
}

MRESULT BestLevelDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The record name being edited; one name-entry dialog is open at a time.
    static char* pszBuf = nullptr;
    switch (msg) {
    case WM_INITDLG:
        pszBuf = static_cast<char*>(PVOIDFROMMP(mp2));
        WinSendDlgItemMsg(hwndDlg, IDC_NAMEENTRY, EM_SETTEXTLIMIT, MPFROMSHORT(20), MPVOID);
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndDlg, IDC_NAMEENTRY));
        return MRFROMLONG(TRUE);
    case WM_CONTROL:
        // Each time the field gets the focus it starts again from the name
        // the record holds.
        if (SHORT1FROMMP(mp1) == IDC_NAMEENTRY && SHORT2FROMMP(mp1) == EN_SETFOCUS)
            WinSetDlgItemText(hwndDlg, IDC_NAMEENTRY, pszBuf);
        return MRFROMLONG(0);
    case WM_COMMAND:
        if (IsOkOrCancel(mp1)) {
            // Escape stores the text as OK does; 20 with the terminator keeps
            // at most 19 characters of the 20 the field takes.
            WinQueryDlgItemText(hwndDlg, IDC_NAMEENTRY, 20, pszBuf);
            WinDismissDlg(hwndDlg, 1);
            return MRFROMLONG(0);
        }
        break;
    }
    return WinDefDlgProc(hwndDlg, msg, mp1, mp2);
}
