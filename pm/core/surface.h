// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The pixels of one top-level window. Callers work in window coordinates
// (lower-left origin, y up); rows are stored top-down as the display wants
// them, and every change widens the dirty rectangle the compositor reads.
#pragma once

#include <cstdint>
#include <vector>

#include "pm/display.h"
#include "pm/pm.h"

namespace pm {

constexpr uint32_t kOpaque = 0xFF000000u;

// Whether the surfaces made from now on keep their pixels (they do unless
// told). Nothing of the game reads a pixel back, so a run whose pictures
// nobody sees (a check of a recorded game) draws into surfaces that keep
// only where they were drawn: the same calls, clipping and dirty areas,
// without the pictures' memory and the time to fill them.
void KeepPixels(bool keep);
bool PixelsKept();

class Surface {
public:
    Surface(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const Image& image() const { return image_; }  // no pixels unless kept
    bool keepsPixels() const { return keepsPixels_; }

    // The part of `rect` (y up) that lies on the surface.
    RECTL Bounded(const RECTL& rect) const;

    void Fill(const RECTL& rect, uint32_t rgb);
    void Plot(LONG x, LONG y, uint32_t rgb);
    // `width` x `height` pixels of `src` (rows top-down, `stride` pixels
    // apart, 0xAARRGGBB), placed with the lower-left corner at (x, y); only
    // what lies inside `clip` is drawn.
    void Blit(const uint32_t* src, int stride, int width, int height, LONG x, LONG y,
              const RECTL& clip);
    // Mixes `rgb` into the `count` pixels of row y from x on, each with its
    // coverage 0..255; only the covered pixels count as changed.
    void BlendRow(LONG x, LONG y, uint32_t rgb, const uint8_t* coverage, LONG count);
    uint32_t Pixel(LONG x, LONG y) const;  // y up
    void Set(LONG x, LONG y, uint32_t argb);

    // Widens the dirty area by `rect` (y up, already on the surface).
    void Touch(const RECTL& rect);
    ScreenRect TakeDirty();

private:
    uint32_t* RowAt(LONG y) { return &image_.pixels[std::size_t(height_ - 1 - y) * width_]; }

    int width_;
    int height_;
    bool keepsPixels_;
    Image image_;
    ScreenRect dirty_;
};

RECTL Intersect(const RECTL& a, const RECTL& b);
RECTL Union(const RECTL& a, const RECTL& b);  // an empty side is ignored
bool IsEmpty(const RECTL& r);
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b);
ScreenRect Union(const ScreenRect& a, const ScreenRect& b);

}  // namespace pm
