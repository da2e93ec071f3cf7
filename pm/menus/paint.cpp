// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// How the menu bar and its drop-down menus look: grey faces, a dark blue
// highlight bar, underlined mnemonics, check marks and submenu arrows.
#include "pm/menus/paint.h"

#include "pm/drawing/font.h"
#include "pm/drawing/shapes.h"

namespace pm::menu {

namespace {

using namespace pm::ctl;

// Draws the bar and the popups in full from the controller's current state, keeping none of its
// own. Both painters take rectangles from the layout functions and use one index for rectangle and
// item, then compare it with the highlighted index. Backgrounds go down first, then highlights,
// then labels and marks, since each covers what is beneath it.
uint32_t LabelColour(const MenuNode& item, bool hot) {
    if (item.isDisabled()) return kGrayText;
    return hot ? kHighlightText : kText;
}

// A tick two pixels thick, in the check column.
void CheckMark(HPS hps, const RECTL& row, uint32_t rgb) {
    const LONG x = row.xLeft + 5;
    const LONG y = (row.yBottom + row.yTop) / 2;
    SetColorRGB(hps, rgb);
    for (LONG thick = 0; thick < 2; ++thick) {
        // For a row from 28 to 47, y is 37: the stroke falls from 38 to 35, then rises to 41. The
        // second pass repeats it one pixel lower.
        Line(hps, x, y + 1 - thick, x + 3, y - 2 - thick);
        Line(hps, x + 3, y - 2 - thick, x + 9, y + 4 - thick);
    }
}

// A small solid triangle pointing right, at the row's right end.
void SubmenuArrow(HPS hps, const RECTL& row, uint32_t rgb) {
    const LONG x = row.xRight - 12;
    const LONG y = (row.yBottom + row.yTop) / 2;
    SetColorRGB(hps, rgb);
    for (LONG column = 0; column < 4; ++column) {
        // Each column loses a pixel at both ends: the first spans y - 3 to y + 3, and the fourth
        // is y alone.
        Line(hps, x + column, y - 3 + column, x + column, y + 3 - column);
    }
}

void PaintPopupItem(HPS hps, const MenuNode& item, const RECTL& row, bool hot) {
    if (item.isSeparator()) {
        const LONG y = (row.yBottom + row.yTop) / 2;
        SetColorRGB(hps, kShadow);
        Line(hps, row.xLeft + 2, y, row.xRight - 3, y);
        SetColorRGB(hps, kLight);
        // The light line lies just below the dark one, which makes the separator look engraved.
        Line(hps, row.xLeft + 2, y - 1, row.xRight - 3, y - 1);
        return;
    }
    if (hot) FillRgb(hps, row, kHighlight);
    // Label, check mark and arrow share this colour, so a disabled item is grey throughout, even
    // when highlighted.
    const uint32_t colour = LabelColour(item, hot);
    const Font* font = MenuFont();
    DrawMnemonic(hps, font, row.xLeft + kCheckColumn, CentredBaseline(font, row.yBottom, row.yTop),
                 item.label, colour);
    if (item.attribute & MIA_CHECKED) CheckMark(hps, row, colour);
    if (item.isSubmenu()) SubmenuArrow(hps, row, colour);
}

}  // namespace

void PaintBar(HWND bar, MenuController& menu) {
    const Painting paint(bar);
    const HPS hps = paint.hps;
    const RECTL& area = paint.area;
    FillRgb(hps, area, kFace);
    FillRgb(hps, RECTL{area.xLeft, area.yBottom, area.xRight, area.yBottom + 1}, kShadow);
    const std::vector<RECTL> rects = BarItemRects(menu.root(), area.yTop);
    const Font* font = MenuFont();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const MenuNode& item = menu.root().items[i];
        const bool hot = menu.active() && menu.barHot() == int(i);
        RECTL cell = rects[i];
        // Keeps the highlight off the shadow line at the bottom, with one row of face between: in
        // a bar 20 high the cell spans 2 to 19. The label is centred in the same cell either way,
        // so it does not shift when highlighted.
        cell.yBottom += 2;
        cell.yTop -= 1;
        if (hot) FillRgb(hps, cell, kHighlight);
        // For a cell from 4 to 50 and a 30-pixel label this gives 12, the cell's left edge plus
        // the padding.
        const LONG x = (cell.xLeft + cell.xRight - TextWidth(font, item.label.shown)) / 2;
        DrawMnemonic(hps, font, x, CentredBaseline(font, cell.yBottom, cell.yTop), item.label,
                     LabelColour(item, hot));
    }
}

void PaintPopup(HWND popup, const OpenMenu& open) {
    const Painting paint(popup);
    const HPS hps = paint.hps;
    const RECTL& area = paint.area;
    FillRgb(hps, area, kFace);
    Bevel(hps, area, true);
    // The rows are inset by kPopupBorder, so a highlight leaves the outer two pixels of the popup
    // as the bevel drew them.
    const std::vector<RECTL> rows = PopupItemRects(*open.node);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PaintPopupItem(hps, open.node->items[i], rows[i], open.hot == int(i));
    }
}

}  // namespace pm::menu
