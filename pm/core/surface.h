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

class Surface {
public:
    Surface(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const Image& image() const { return image_; }

    // The part of `rect` (y up) that lies on the surface.
    RECTL Bounded(const RECTL& rect) const;

    void Fill(const RECTL& rect, uint32_t rgb);
    void Plot(LONG x, LONG y, uint32_t rgb);
    // `width` x `height` pixels of `src` (rows top-down, `stride` pixels
    // apart, 0xAARRGGBB), placed with the lower-left corner at (x, y); only
    // what lies inside `clip` is drawn.
    void Blit(const uint32_t* src, int stride, int width, int height, LONG x, LONG y,
              const RECTL& clip);
    // Mixes `rgb` into (x, y) with coverage 0..255.
    void Blend(LONG x, LONG y, uint32_t rgb, unsigned coverage);
    uint32_t Pixel(LONG x, LONG y) const;  // y up
    void Set(LONG x, LONG y, uint32_t argb);

    // Widens the dirty area by `rect` (y up, already on the surface).
    void Touch(const RECTL& rect);
    ScreenRect TakeDirty();

private:
    uint32_t* RowAt(LONG y) { return &image_.pixels[std::size_t(height_ - 1 - y) * width_]; }

    int width_;
    int height_;
    Image image_;
    ScreenRect dirty_;
};

RECTL Intersect(const RECTL& a, const RECTL& b);
RECTL Union(const RECTL& a, const RECTL& b);  // an empty side is ignored
bool IsEmpty(const RECTL& r);
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b);
ScreenRect Union(const ScreenRect& a, const ScreenRect& b);

}  // namespace pm
