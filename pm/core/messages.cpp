// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Sending, posting and the default handling of messages.
#include "pm/core/errors.h"
#include "pm/core/session.h"

namespace {

ULONG Now() { return pm::Sess().display ? pm::Sess().display->Milliseconds() : 0; }

}  // namespace

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    pm::WindowRecord* w = pm::RequireWindow(hwnd);
    if (!w || pm::IsPseudoWindow(hwnd)) return 0;
    // A window on its way out hears nothing but its WM_DESTROY.
    if (w->destroying && msg != WM_DESTROY) return 0;
    PFNWP proc = w->proc;
    return proc ? proc(hwnd, msg, mp1, mp2) : WinDefWindowProc(hwnd, msg, mp1, mp2);
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    pm::Session& s = pm::Sess();
    if (!s.queueCreated) {
        pm::SetError(pm::kErrNotInitialized, "There is no message queue");
        return FALSE;
    }
    if (hwnd != 0 && !pm::RequireWindow(hwnd)) return FALSE;
    pm::QueuedMessage queued;
    queued.msg = QMSG{hwnd, msg, mp1, mp2, Now(), POINTL{0, 0}, 0};
    s.posted.push_back(queued);
    return TRUE;
}

MRESULT WinDispatchMsg(HAB, QMSG* pqmsg) {
    if (!pqmsg || pqmsg->hwnd == 0) return 0;
    const pm::WindowRecord* w = pm::FindWindow(pqmsg->hwnd);
    if (!w || w->destroying) return 0;
    return WinSendMsg(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
}

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM, MPARAM) {
    switch (msg) {
    case WM_PAINT: {
        // Painting nothing still validates, or the window would be asked
        // again and again.
        RECTL rect;
        WinEndPaint(WinBeginPaint(hwnd, 0, &rect));
        return 0;
    }
    case WM_CLOSE: WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID); return 0;
    default: return 0;
    }
}
