// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The state object of a control, hung on its window word 0 from WM_CREATE
// until WM_DESTROY.
#pragma once

#include "pm/controls/look.h"

namespace pm::ctl {

template <typename State>
State* StateOf(HWND hwnd) {
    return static_cast<State*>(WinQueryWindowPtr(hwnd, 0));
}

// A control's window procedure around its handler: the state is made at
// WM_CREATE and freed after the handler has seen WM_DESTROY; every other
// message goes to the handler with the state.
template <typename State, MRESULT (*Handle)(HWND, State*, ULONG, MPARAM, MPARAM)>
MRESULT ControlProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        auto* state = new State;
        state->look = PresentationOf(static_cast<const PRESPARAMS*>(PVOIDFROMMP(mp2)));
        WinSetWindowPtr(hwnd, 0, state);
        return MRFROMLONG(FALSE);
    }
    State* state = StateOf<State>(hwnd);
    if (state == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    const MRESULT result = Handle(hwnd, state, msg, mp1, mp2);
    if (msg == WM_DESTROY) {
        delete state;
        WinSetWindowPtr(hwnd, 0, nullptr);
    }
    return result;
}

}  // namespace pm::ctl
