// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Colours, filled rectangles, lines and boxes, in window coordinates.
#include "pm/drawing/shapes.h"

#include <algorithm>
#include <cstdlib>

#include "pm/core/errors.h"
#include "pm/drawing/presentation_space.h"

namespace pm {

namespace {

// Draws solid shapes for the Win and Gpi calls by turning window coordinates into surface
// coordinates and cutting them to the clip. A call resolves its space through TargetOf, or
// FindSpace when it only changes state, and gives up if there is none. GpiSetColor and GpiMove
// leave a colour and a position in the space, which GpiLine and GpiBox read later. WinFillRect
// takes its colour as an argument instead and leaves the space's own colour alone.
struct IndexedColour {
    LONG index;
    uint32_t rgb;
};

constexpr IndexedColour kColours[] = {
    {CLR_DEFAULT, 0x000000},    {CLR_WHITE, 0xFFFFFF},    {CLR_BLACK, 0x000000},
    {CLR_BACKGROUND, 0xFFFFFF}, {CLR_BLUE, 0x0000FF},     {CLR_RED, 0xFF0000},
    {CLR_PINK, 0xFF00FF},       {CLR_GREEN, 0x00FF00},    {CLR_CYAN, 0x00FFFF},
    {CLR_YELLOW, 0xFFFF00},     {CLR_NEUTRAL, 0x000000},  {CLR_DARKGRAY, 0x808080},
    {CLR_DARKBLUE, 0x000080},   {CLR_DARKRED, 0x800000},  {CLR_DARKPINK, 0x800080},
    {CLR_DARKGREEN, 0x008000},  {CLR_DARKCYAN, 0x008080}, {CLR_BROWN, 0x808000},
    {CLR_PALEGRAY, 0xCCCCCC},
};

// On an unknown index *rgb stays unset and an error is recorded, so callers must test the result
// before using the colour.
bool LookUp(LONG index, uint32_t* rgb) {
    for (const auto& c : kColours)
        if (c.index == index) {
            *rgb = c.rgb;
            return true;
        }
    SetError(kErrInvalidParameter, "Unknown colour index " + std::to_string(index));
    return false;
}

RECTL Shifted(const RECTL& r, const DrawTarget& t) {
    return RECTL{r.xLeft + t.dx, r.yBottom + t.dy, r.xRight + t.dx, r.yTop + t.dy};
}

// The rectangle is half-open: left and bottom belong to it, right and top don't. It is shifted
// before the cut because the clip is in surface coordinates.
void FillClipped(const DrawTarget& t, const RECTL& windowRect, uint32_t rgb) {
    t.surface->Fill(Intersect(Shifted(windowRect, t), t.clip), rgb);
}

void PlotClipped(const DrawTarget& t, LONG x, LONG y, uint32_t rgb) {
    const LONG sx = x + t.dx, sy = y + t.dy;
    if (sx >= t.clip.xLeft && sx < t.clip.xRight && sy >= t.clip.yBottom && sy < t.clip.yTop)
        t.surface->Plot(sx, sy, rgb);
}

// Both ends included.
void DrawLine(const DrawTarget& t, POINTL from, POINTL to, uint32_t rgb) {
    // A level or upright line, or a single point, is one fill. The + 1 turns the included end into
    // an excluded edge: (2,5) to (6,5) fills x 2 to 7 and y 5 to 6, five pixels.
    if (from.x == to.x || from.y == to.y) {
        FillClipped(t,
                    RECTL{std::min(from.x, to.x), std::min(from.y, to.y),
                          std::max(from.x, to.x) + 1, std::max(from.y, to.y) + 1},
                    rgb);
        return;
    }
    // Bresenham's algorithm, with dy kept negative so that one error term serves every direction.
    // From (0,0) to (3,1), err starts at 2 and the pixels are (0,0), (1,0), (2,1) and (3,1).
    const LONG dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const LONG sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    LONG err = dx + dy;
    for (POINTL p = from;;) {
        PlotClipped(t, p.x, p.y, rgb);
        // Tested after plotting and before stepping, so the end pixel is drawn too.
        if (p.x == to.x && p.y == to.y) break;
        // Taken once per pixel: both tests below must see the same value, although the first
        // changes err. When both pass, the step is diagonal.
        const LONG e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}

}  // namespace

// Unlike LookUp, an unknown index gives black and records no error.
uint32_t ColorIndexToRGB(LONG color) {
    uint32_t rgb = 0;
    for (const auto& c : kColours)
        if (c.index == color) rgb = c.rgb;
    return rgb;
}

void SetColorRGB(HPS hps, uint32_t rgb) {
    if (PresentationSpace* ps = FindSpace(hps)) ps->rgb = rgb & 0xFFFFFF;
}

}  // namespace pm

BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor) {
    uint32_t rgb;
    if (!prcl || !pm::LookUp(lColor, &rgb)) return FALSE;
    const pm::DrawTarget t = pm::TargetOf(hps);
    if (!t.surface) return FALSE;
    pm::FillClipped(t, *prcl, rgb);
    return TRUE;
}

BOOL GpiSetColor(HPS hps, LONG lColor) {
    pm::PresentationSpace* ps = pm::FindSpace(hps);
    uint32_t rgb;
    if (!ps || !pm::LookUp(lColor, &rgb)) return FALSE;
    ps->rgb = rgb;
    return TRUE;
}

BOOL GpiMove(HPS hps, const POINTL* pptlPoint) {
    pm::PresentationSpace* ps = pm::FindSpace(hps);
    if (!ps || !pptlPoint) return FALSE;
    ps->position = *pptlPoint;
    return TRUE;
}

LONG GpiLine(HPS hps, const POINTL* pptlEndPoint) {
    const pm::DrawTarget t = pm::TargetOf(hps);
    if (!t.surface || !pptlEndPoint) return 0;
    // The line starts where the last GpiMove, GpiLine or text call left the position, and its end
    // becomes the next start, so successive calls join up.
    pm::DrawLine(t, t.space->position, *pptlEndPoint, t.space->rgb);
    t.space->position = *pptlEndPoint;
    return 1;
}

LONG GpiBox(HPS hps, LONG lControl, const POINTL* pptlPoint, LONG, LONG) {
    const pm::DrawTarget t = pm::TargetOf(hps);
    if (!t.surface || !pptlPoint) return 0;
    if (lControl != DRO_FILL && lControl != DRO_OUTLINE && lControl != DRO_OUTLINEFILL) {
        pm::SetError(pm::kErrInvalidParameter,
                     "Unknown GpiBox control " + std::to_string(lControl));
        return 0;
    }
    // The position and the given point may be any two opposite corners; sorting them lets the fill
    // rely on left <= right and bottom <= top.
    const POINTL a = t.space->position, b = *pptlPoint;
    const LONG left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const LONG bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
    const uint32_t rgb = t.space->rgb;
    if (lControl == DRO_OUTLINE) {
        pm::DrawLine(t, POINTL{left, bottom}, POINTL{right, bottom}, rgb);
        pm::DrawLine(t, POINTL{left, top}, POINTL{right, top}, rgb);
        pm::DrawLine(t, POINTL{left, bottom}, POINTL{left, top}, rgb);
        pm::DrawLine(t, POINTL{right, bottom}, POINTL{right, top}, rgb);
    } else {
        // Fill and outline share the one colour, so together they are the fill.
        pm::FillClipped(t, RECTL{left, bottom, right + 1, top + 1}, rgb);
    }
    // The position has not moved, so another GpiBox starts from the same corner.
    return 1;
}
