// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/dialogs/message_box_icon.h"

#include <cmath>

#include "pm/controls/look.h"
#include "pm/drawing/shapes.h"

namespace pm::msgbox {

namespace {

// A disc of radius r around the centre of the 32-pixel icon square, row by row.
void FillDisc(HPS hps, LONG x, LONG y, double r, uint32_t rgb) {
    const double centre = kIconSize / 2.0;
    for (LONG row = 0; row < kIconSize; ++row) {
        // Measured at the middle of the row: for r = 16, row 0 has dy = -15.5 and half = 3.97, so
        // it is filled from 12 to 20.
        const double dy = row + 0.5 - centre;
        // Skips the rows the disc doesn't reach, which also keeps the square root's argument
        // positive.
        if (std::fabs(dy) >= r) continue;
        const double half = std::sqrt(r * r - dy * dy);
        const LONG left = LONG(std::lround(centre - half));
        const LONG right = LONG(std::lround(centre + half));
        ctl::FillRgb(hps, RECTL{x + left, y + row, x + right, y + row + 1}, rgb);
    }
}

MRESULT CriticalIconProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    const ctl::Painting paint(hwnd);
    const HPS hps = paint.hps;
    const RECTL& area = paint.area;
    ctl::FillRgb(hps, area, ctl::kFace);
    const LONG x = (area.xRight - kIconSize) / 2;
    const LONG y = (area.yTop - kIconSize) / 2;
    // The darker disc goes first; the smaller one over it leaves a rim about 1.5 pixels wide.
    FillDisc(hps, x, y, 16.0, 0x800000);
    FillDisc(hps, x, y, 14.5, 0xE01010);
    SetColorRGB(hps, 0xFFFFFF);
    // Each diagonal is drawn three times, shifted sideways by one pixel, to thicken the cross.
    for (LONG thick = -1; thick <= 1; ++thick) {
        ctl::Line(hps, x + 10 + thick, y + 10, x + 21 + thick, y + 21);
        ctl::Line(hps, x + 10 + thick, y + 21, x + 21 + thick, y + 10);
    }
    return MRFROMLONG(0);
}

}  // namespace

void RegisterCriticalIconClass(HAB hab) {
    // Must run before a critical message box opens: without the class the icon can't be created,
    // and CreateDialogWindow leaves it out.
    WinRegisterClass(hab, kCriticalIconClass, CriticalIconProc, 0, 0);
}

}  // namespace pm::msgbox
