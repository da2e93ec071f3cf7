// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The whole picture of the client, and the clock field of the status line.
#include "game/Painting.h"

#include "game/MainWindow.h"
#include "game/StatusText.h"
#include "world/Skreel.h"

// Redraws the client from the current game, back to front: ground, border and status line, then
// blocks, creatures and the hero on top. RepaintNow forces this full picture, while DrawClock
// renews only the clock field between paints; both status texts and clock go through DrawTextAt.
MRESULT MainWindow::OnPaint(HWND hWnd) {
    RECTL rc;
    HPS hps = WinBeginPaint(hWnd, NULLHANDLE, &rc);
    WinFillRect(hps, &rc, CLR_PALEGRAY);

    GpiSetColor(hps, CLR_BLACK);
    POINTL origin = {0, 0}, corner = {592, 455};
    GpiMove(hps, &origin);
    GpiBox(hps, DRO_OUTLINE, &corner, 0, 0);
    // Presentation Manager counts y upwards from the bottom left, so this rule at 19 has the
    // status texts, at 7, beneath it.
    POINTL lineFrom = {5, 19}, lineTo = {588, 19};
    GpiMove(hps, &lineFrom);
    GpiLine(hps, &lineTo);

    GpiSetColor(hps, CLR_RED);
    DrawTextAt(hps, 10, 7, kTimeLabel);
    GpiSetColor(hps, CLR_BLUE);
    DrawTextAt(hps, 276, 7, BestTimeText(BestTimeRecord(iCurrentSkill, iLevel)));

    // Both arrays end at their first null pointer, so an empty one draws nothing.
    for (int i = 0; Blocks[i] != nullptr; ++i) Blocks[i]->display(hps);
    for (int i = 0; Skreels[i] != nullptr; ++i) Skreels[i]->display(hps);
    if (Hero != nullptr) Hero->display(hps);

    WinEndPaint(hps);
    return MRFROMLONG(0);
}

void RepaintNow(HWND hWnd) {
    WinInvalidateRegion(hWnd, NULLHANDLE, FALSE);
    // Has the paint done now rather than when the message loop next comes round, so a caller may
    // go on to open a dialog with the new picture already up.
    WinUpdateWindow(hWnd);
}

void DrawTextAt(HPS hps, LONG x, LONG y, const std::string& text) {
    POINTL at = {x, y};
    GpiCharStringAt(hps, &at, LONG(text.size()), text.c_str());
}

void DrawClock(HPS hps, double seconds) {
    // The old digits must be filled over before new ones are drawn. The field's top, 18, stops
    // just short of the rule at 19.
    POINTL fieldTop = {135, 18}, fieldBottom = {85, 3};
    GpiMove(hps, &fieldTop);
    GpiSetColor(hps, CLR_PALEGRAY);
    GpiBox(hps, DRO_FILL, &fieldBottom, 0, 0);
    GpiSetColor(hps, CLR_RED);
    DrawTextAt(hps, 85, 7, ClockText(seconds));
}
