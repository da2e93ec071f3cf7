// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game/StateName.h"

#include "game/MainWindow.h"

// Turns a state of play into fixed text; a value outside the enumeration gives "?" rather than
// null, so the result can be printed unchecked.
const char* GameStateName(LONG state) {
    switch (state) {
    case MainWindow::Idle: return "Idle";
    case MainWindow::Ready: return "Ready";
    case MainWindow::Playing: return "Playing";
    case MainWindow::Caught: return "Caught";
    case MainWindow::Cleared: return "Cleared";
    }
    return "?";
}
