// The state object of a control, hung on its window word 0 from WM_CREATE
// until WM_DESTROY.
#pragma once

#include "pm/ctl_draw.h"

namespace pm::ctl {

template <typename State>
State* StateOf(HWND hwnd) {
    return static_cast<State*>(WinQueryWindowPtr(hwnd, 0));
}

// For WM_CREATE: a new state with the look the presentation parameters in
// mp2 ask for.
template <typename State>
State* AttachState(HWND hwnd, MPARAM mp2) {
    auto* state = new State;
    state->look = PresentationOf(static_cast<const PRESPARAMS*>(PVOIDFROMMP(mp2)));
    WinSetWindowPtr(hwnd, 0, state);
    return state;
}

template <typename State>
void FreeState(HWND hwnd) {
    delete StateOf<State>(hwnd);
    WinSetWindowPtr(hwnd, 0, nullptr);
}

}  // namespace pm::ctl
