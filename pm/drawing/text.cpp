// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Text in a presentation space's font and colour.
#include "pm/drawing/text.h"

#include <cmath>
#include <cstring>

#include "pm/core/utf8.h"
#include "pm/drawing/font.h"
#include "pm/drawing/presentation_space.h"

namespace {

// Draws a string one glyph at a time, blending each glyph's coverage in the space's colour.
// GpiCharStringAt decodes the text, walks the pen along the baseline in surface coordinates and
// hands each rounded pen position to DrawGlyph, which cuts the glyph to the clip.
void DrawGlyph(const pm::DrawTarget& t, const pm::Glyph& g, LONG penX, LONG baseline,
               uint32_t rgb) {
    const LONG left = penX + g.left;
    const LONG topRow = baseline + g.top - 1;  // y of the glyph's first row
    const RECTL box =
        pm::Intersect(RECTL{left, topRow - g.rows + 1, left + g.width, topRow + 1}, t.clip);
    if (pm::IsEmpty(box)) return;
    // Without pixels nobody reads which of the box's pixels changed.
    if (!t.surface->keepsPixels()) return t.surface->Touch(t.surface->Bounded(box));
    for (LONG y = box.yBottom; y < box.yTop; ++y) {
        // Coverage rows run top-down while y runs up, so the row is counted down from topRow: with
        // topRow 29, y 27 reads row 2.
        const uint8_t* line = g.coverage.data() + std::size_t(topRow - y) * g.width;
        t.surface->BlendRow(box.xLeft, y, rgb, line + (box.xLeft - left), box.xRight - box.xLeft);
    }
}

}  // namespace

namespace pm {

void SetFont(HPS hps, const Font* font) {
    if (PresentationSpace* ps = FindSpace(hps)) ps->font = font;
}

}  // namespace pm

LONG GpiCharStringAt(HPS hps, const POINTL* pptlPoint, LONG lCount, PCSZ pchString) {
    const pm::DrawTarget t = pm::TargetOf(hps);
    if (!t.surface || !pptlPoint || lCount < 0 || (!pchString && lCount > 0)) return 0;
    const pm::Font* font = t.space->font ? t.space->font : pm::DefaultFont();
    if (!font) return 0;
    // lCount is an upper limit; a zero byte ends the text sooner.
    const std::string_view text(pchString, strnlen(pchString, std::size_t(lCount)));
    const LONG baseline = pptlPoint->y + t.dy;
    double pen = pptlPoint->x + t.dx;
    const pm::ShownCharacters characters(text);
    for (std::size_t at = 0; at < text.size();) {
        const uint32_t cp = characters.Next(text, &at);
        if (cp == pm::kInvalidCodepoint) continue;
        const pm::Glyph& g = font->GlyphFor(cp);
        // A character the face lacks draws nothing and takes no room.
        if (!g.present) continue;
        DrawGlyph(t, g, LONG(std::lround(pen)), baseline, t.space->rgb);
        // The pen stays unrounded so that errors don't add up: two advances of 7.4 reach 15, not
        // 14.
        pen += g.advance;
    }
    // Back in window coordinates, ready for a following GpiLine.
    t.space->position = POINTL{LONG(std::lround(pen)) - t.dx, pptlPoint->y};
    return 1;
}
