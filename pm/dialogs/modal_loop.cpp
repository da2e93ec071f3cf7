// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/dialogs/modal_loop.h"

#include <algorithm>

#include "pm/dialogs/dialog_window.h"
#include "pm/menus/bar.h"
#include "pm/windows/close_flow.h"

namespace pm::dialog {

namespace {

bool IsRealWindow(HWND hwnd) {
    return hwnd != NULLHANDLE && hwnd != HWND_DESKTOP && hwnd != HWND_OBJECT &&
           WinIsWindow(NULLHANDLE, hwnd);
}

bool Finished(HWND dlg) {
    const DialogState* state = DialogStateOf(dlg);
    return state == nullptr || state->dismissed;
}

ULONG ResultOf(HWND dlg) {
    const DialogState* state = DialogStateOf(dlg);
    return state && state->dismissed ? state->result : ULONG(DID_CANCEL);
}

// A menu left open under a modal window would still take the clicks.
void CloseMenus(HWND frame) {
    const HWND bar = WinWindowFromID(frame, FID_MENU);
    if (bar != NULLHANDLE) WinSendMsg(bar, menu::kMsgMenuCloseAll, MPVOID, MPVOID);
}

}  // namespace

HWND TopLevelOf(HWND hwnd) {
    if (!IsRealWindow(hwnd)) return NULLHANDLE;
    for (;;) {
        const HWND parent = WinQueryWindow(hwnd, QW_PARENT);
        if (!IsRealWindow(parent)) return hwnd;
        hwnd = parent;
    }
}

POINTL PlaceOverOwner(HWND owner, LONG x, LONG y, LONG cx, LONG cy) {
    const HWND frame = TopLevelOf(owner);
    if (frame == NULLHANDLE) return POINTL{x, y};
    RECTL area;
    WinQueryWindowRect(frame, &area);
    POINTL origin{0, 0};
    WinMapWindowPoints(frame, HWND_DESKTOP, &origin, 1);
    auto fit = [](LONG at, LONG size, LONG room) {
        return std::max<LONG>(0, std::min(at, room - size));
    };
    return POINTL{origin.x + fit(x, cx, area.xRight), origin.y + fit(y, cy, area.yTop)};
}

ULONG RunModal(HWND dlg, HWND owner, HWND previousFocus) {
    const HWND frame = TopLevelOf(owner);
    const bool disableFrame = frame != NULLHANDLE && WinIsWindowEnabled(frame);
    if (disableFrame) {
        CloseMenus(frame);
        WinEnableWindow(frame, FALSE);
    }
    EnterModal(dlg);
    QMSG msg{};
    // EnterModal cancels at once while a close is pending: look before waiting.
    while (!Finished(dlg)) {
        if (!WinGetMsg(NULLHANDLE, &msg, NULLHANDLE, 0, 0)) {
            WinPostMsg(NULLHANDLE, WM_QUIT, msg.mp1, msg.mp2);
            break;
        }
        WinDispatchMsg(NULLHANDLE, &msg);
    }
    const ULONG result = ResultOf(dlg);
    LeaveModal(dlg);
    if (disableFrame) WinEnableWindow(frame, TRUE);
    // The focus leaves the dialog while it still exists, so its controls'
    // farewell notifications reach a live dialog.
    if (IsRealWindow(previousFocus)) {
        WinSetFocus(HWND_DESKTOP, previousFocus);
    } else {
        WinSetFocus(HWND_DESKTOP, IsRealWindow(owner) ? owner : NULLHANDLE);
    }
    if (IsRealWindow(dlg)) WinDestroyWindow(dlg);
    return result;
}

}  // namespace pm::dialog
