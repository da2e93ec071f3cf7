// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// WinDlgBox: a dialog from its template, run modally over its owner.
#include <string>

#include "pm/core/errors.h"
#include "pm/dialogs/dialog_window.h"
#include "pm/dialogs/modal_loop.h"
#include "pm/dialogs/units.h"
#include "pm/resource.h"
#include "pm/windows/query.h"

namespace pm::dialog {

namespace {

// Turns a dialog template into a pixel layout, creates the window, lets its procedure initialise
// it and runs it until it is dismissed. WinDismissDlg only records the result in the dialog's
// state, hides the window and wakes the loop; RunModal then reads the result and destroys the
// window. The state must therefore outlive the dismissal.
DialogLayout LayoutOf(const PmDlgTemplate& dlg, HWND owner) {
    DialogLayout layout;
    layout.frameId = dlg.frameId;
    layout.frameStyle = dlg.frameStyle;
    const PixelRect frame = UnitsToPixels(dlg.x, dlg.y, dlg.cx, dlg.cy);
    // Only the frame is moved over the owner and put in desktop coordinates; the items below stay
    // relative to the dialog.
    const POINTL at = PlaceOverOwner(owner, frame.x, frame.y, frame.cx, frame.cy);
    layout.x = at.x;
    layout.y = at.y;
    layout.cx = frame.cx;
    layout.cy = frame.cy;
    layout.title = dlg.title ? dlg.title : "";
    for (const PmDlgItem& item : dlg.items) {
        const PixelRect r = UnitsToPixels(item.x, item.y, item.cx, item.cy);
        layout.items.push_back(ItemLayout{item.windowClass, item.text ? item.text : "", item.style,
                                          r.x, r.y, r.cx, r.cy, item.id, item.pres});
    }
    return layout;
}

}  // namespace

}  // namespace pm::dialog

ULONG WinDlgBox(HWND, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE, ULONG idDlg, PVOID pCreateParams) {
    using namespace pm::dialog;
    const PmDlgTemplate* dlg = PmFindDialog(idDlg);
    if (dlg == nullptr) {
        pm::SetError(pm::kErrResourceNotFound, "No dialog template " + std::to_string(idDlg));
        return MBID_ERROR;
    }
    // Read before the dialog exists, because creating and initialising it can move the focus that
    // RunModal has to give back.
    const HWND previousFocus = WinQueryFocus(HWND_DESKTOP);
    const HWND hwnd = CreateDialogWindow(LayoutOf(*dlg, hwndOwner), hwndOwner,
                                         pfnDlgProc ? pfnDlgProc : WinDefDlgProc);
    if (hwnd == NULLHANDLE) return MBID_ERROR;
    pm::SetWindowResourceId(hwnd, idDlg);
    const HWND candidate = FirstTabStop(*DialogStateOf(hwnd));
    // A nonzero answer means that the procedure has set the focus itself, so it is left alone. A
    // procedure that dismisses the dialog here is also fine: RunModal checks for that before it
    // waits for a message.
    if (!WinSendMsg(hwnd, WM_INITDLG, MPFROMHWND(candidate), MPFROMP(pCreateParams))) {
        WinSetFocus(HWND_DESKTOP, candidate != NULLHANDLE ? candidate : hwnd);
    }
    return RunModal(hwnd, hwndOwner, previousFocus);
}

BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult) {
    pm::dialog::DialogState* state = pm::dialog::DialogStateOf(hwndDlg);
    if (state == nullptr) {
        pm::SetError(pm::kErrInvalidHandle, "Not a dialog window");
        return FALSE;
    }
    state->dismissed = true;
    state->result = usResult;
    WinShowWindow(hwndDlg, FALSE);
    // The dialog's loop may be waiting inside WinGetMsg (a close action
    // dismisses from there): wake it so that it sees the dialog is done.
    WinPostMsg(hwndDlg, WM_NULL, MPVOID, MPVOID);
    return TRUE;
}
