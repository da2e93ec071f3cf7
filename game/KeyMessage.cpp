// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// WM_CHAR: a direction key moves the hero; the first one of a level starts
// play.
#include "game/KeyMap.h"
#include "game/MainWindow.h"
#include "world/Skreel.h"

MRESULT MainWindow::OnChar(HWND hWnd, MPARAM mParam1, MPARAM mParam2) {
    // Every key message in play, releases too, lets the creatures take a
    // step that is due.
    if (GameState == Playing) {
        HPS hps = WinGetPS(hWnd);
        StepSkreelsIfDue(hps);
        WinReleasePS(hps);
    }
    if (GameState != Ready && GameState != Playing) return MRFROMLONG(0);
    USHORT flags = SHORT1FROMMP(mParam1);
    if (flags & KC_KEYUP) return MRFROMLONG(0);
    if (!(flags & KC_VIRTUALKEY)) return MRFROMLONG(1);
    DirClass Dir = DirectionOfKey(SHORT2FROMMP(mParam2));
    if (Dir.isclear()) return MRFROMLONG(1);

    GameState = Playing;
    HPS hps = WinGetPS(hWnd);
    move(Blocks, Skreels, *Hero, Dir, hps);
    WinReleasePS(hps);
    return MRFROMLONG(1);
}
