// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The keyboard focus and the mouse capture.
#include "pm/core/session.h"

BOOL WinSetFocus(HWND, HWND hwndNewFocus) {
    pm::Session& s = pm::Sess();
    if (hwndNewFocus != 0) {
        const pm::WindowRecord* w = pm::RequireWindow(hwndNewFocus);
        if (!w) return FALSE;
        if (pm::IsPseudoWindow(hwndNewFocus)) hwndNewFocus = 0;
    }
    const HWND old = s.focus;
    if (old == hwndNewFocus) return TRUE;
    s.focus = hwndNewFocus;
    if (old && pm::FindWindow(old))
        WinSendMsg(old, WM_SETFOCUS, MPFROMHWND(hwndNewFocus), MPFROMSHORT(FALSE));
    // The losing window may have moved the focus on already.
    if (hwndNewFocus && pm::Sess().focus == hwndNewFocus)
        WinSendMsg(hwndNewFocus, WM_SETFOCUS, MPFROMHWND(old), MPFROMSHORT(TRUE));
    return TRUE;
}

HWND WinQueryFocus(HWND) { return pm::Sess().focus; }

BOOL WinSetCapture(HWND, HWND hwnd) {
    if (hwnd != 0 && !pm::RequireWindow(hwnd)) return FALSE;
    pm::Sess().capture = pm::IsPseudoWindow(hwnd) ? 0 : hwnd;
    return TRUE;
}
