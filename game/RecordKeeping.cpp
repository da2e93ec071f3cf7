// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A record is saved the moment it is made: a run that is killed later (a
// crash, the out-of-memory killer, a power cut) loses none of it.
#include <string>

#include "game/Main.h"
#include "game/MainWindow.h"

std::function<bool(std::string*)> MainWindow::RecordMadeHook;

void MainWindow::KeepRecords() {
    if (!RecordMadeHook) return;
    std::string problem;
    if (RecordMadeHook(&problem)) {
        if (bToldUnsaved) WinSetWindowText(hWndFrame, SkreelVer);
        bToldUnsaved = false;
        return;
    }
    // In the window, where a player who started the game from a menu sees
    // it; not in a box, which would take input the game's replay then
    // hands to the board. Once: every later record fails the same way.
    if (bToldUnsaved) return;
    bToldUnsaved = true;
    const std::string title = std::string(SkreelVer) + " - records not saved: " + problem;
    WinSetWindowText(hWndFrame, title.c_str());
}
