// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Bitmaps from the program's resources and their drawing.
#include "pm/core/errors.h"
#include "pm/drawing/decode_resource.h"
#include "pm/drawing/presentation_space.h"
#include "pm/drawing/shapes.h"

namespace {

// Returns a pointer into the session's own table rather than a copy, so it must not be used once
// GpiDeleteBitmap has erased the entry. An unknown handle sets the error here, and callers only
// pass the failure on.
const pm::DecodedBitmap* FindBitmap(HBITMAP hbm) {
    auto& bitmaps = pm::Sess().bitmaps;
    auto it = bitmaps.find(hbm);
    if (it != bitmaps.end()) return &it->second;
    pm::SetError(pm::kErrInvalidHandle, "Invalid bitmap handle " + std::to_string(hbm));
    return nullptr;
}

// A monochrome bitmap takes the caller's colours: 1 bits the foreground.
void DrawMonochrome(const pm::DrawTarget& t, const pm::DecodedBitmap& bm, const RECTL& src, LONG x,
                    LONG y, LONG fore, LONG back) {
    // Indexed by the bit itself, so the background has to come first: a 0 bit picks clrBack, a 1
    // bit clrFore.
    const uint32_t colours[2] = {pm::ColorIndexToRGB(back), pm::ColorIndexToRGB(fore)};
    for (LONG row = src.yBottom; row < src.yTop; ++row) {
        const LONG sy = y + row - src.yBottom + t.dy;
        if (sy < t.clip.yBottom || sy >= t.clip.yTop) continue;
        const std::size_t line = std::size_t(bm.height - 1 - row) * bm.width;
        for (LONG col = src.xLeft; col < src.xRight; ++col) {
            const LONG sx = x + col - src.xLeft + t.dx;
            if (sx >= t.clip.xLeft && sx < t.clip.xRight)
                t.surface->Plot(sx, sy, colours[bm.ones[line + col] & 1]);
        }
    }
}

}  // namespace

HBITMAP GpiLoadBitmap(HPS, HMODULE hmod, ULONG idBitmap, LONG lWidth, LONG lHeight) {
    if (hmod != 0 || lWidth != 0 || lHeight != 0) {
        pm::SetError(pm::kErrInvalidParameter,
                     "Bitmaps load from the program's own module at their own size");
        return 0;
    }
    pm::DecodedBitmap bm;
    if (!pm::DecodeResource(PmFindBitmap(idBitmap), "Bitmap " + std::to_string(idBitmap),
                            pm::DecodeBitmapFile, &bm))
        return 0;
    pm::Session& s = pm::Sess();
    // A handle is taken only after decoding succeeded, so a failed load uses up no number and
    // leaves no entry behind.
    const HBITMAP hbm = s.nextBitmap++;
    s.bitmaps[hbm] = std::move(bm);
    return hbm;
}

BOOL GpiQueryBitmapParameters(HBITMAP hbm, BITMAPINFOHEADER* pbmpData) {
    const pm::DecodedBitmap* bm = FindBitmap(hbm);
    if (!bm || !pbmpData) return FALSE;
    *pbmpData = BITMAPINFOHEADER{12, USHORT(bm->width), USHORT(bm->height), 1, bm->bitCount};
    return TRUE;
}

BOOL GpiDeleteBitmap(HBITMAP hbm) {
    // The lookup comes first so that an unknown or already deleted handle fails with an error
    // instead of passing as an erase of nothing.
    if (!FindBitmap(hbm)) return FALSE;
    pm::Sess().bitmaps.erase(hbm);
    return TRUE;
}

BOOL WinDrawBitmap(HPS hpsDst, HBITMAP hbm, const RECTL* pwrcSrc, const POINTL* pptlDst,
                   LONG clrFore, LONG clrBack, ULONG) {
    const pm::DecodedBitmap* bm = FindBitmap(hbm);
    if (!bm || !pptlDst) return FALSE;
    const pm::DrawTarget t = pm::TargetOf(hpsDst);
    if (!t.surface) return FALSE;
    const RECTL whole{0, 0, bm->width, bm->height};
    const RECTL src = pwrcSrc ? pm::Intersect(*pwrcSrc, whole) : whole;
    // A source rectangle wholly outside the bitmap counts as success with nothing drawn.
    if (pm::IsEmpty(src)) return TRUE;
    if (bm->bitCount == 1) {
        DrawMonochrome(t, *bm, src, pptlDst->x, pptlDst->y, clrFore, clrBack);
        return TRUE;
    }
    // The first pixel of the top source row, as the pixels are stored top-down. With a height of
    // 10, a width of 20, yTop 8 and xLeft 3 this is 2 * 20 + 3 = 43. The full bitmap width goes
    // along as the step from one row to the next.
    const uint32_t* first =
        bm->pixels.data() + std::size_t(bm->height - src.yTop) * bm->width + src.xLeft;
    t.surface->Blit(first, bm->width, src.xRight - src.xLeft, src.yTop - src.yBottom,
                    pptlDst->x + t.dx, pptlDst->y + t.dy, t.clip);
    return TRUE;
}
