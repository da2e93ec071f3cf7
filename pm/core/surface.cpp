// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/core/surface.h"

#include <algorithm>
#include <cstring>

namespace pm {

// Rectangle arithmetic and the drawing calls of Surface. Drawing clips the pixels it writes to the
// surface, stores them only if this surface keeps pixels, and reports to Touch either way, so the
// changed area does not depend on that setting. Callers count y upward while image_ holds the top
// row first, so RowAt, Pixel and Touch each flip y. TakeDirty hands out the area gathered so far
// and starts a new one.
RECTL Intersect(const RECTL& a, const RECTL& b) {
    return RECTL{std::max(a.xLeft, b.xLeft), std::max(a.yBottom, b.yBottom),
                 std::min(a.xRight, b.xRight), std::min(a.yTop, b.yTop)};
}

// Inverted rectangles count as empty too. Intersect yields them when its sides do not meet: x
// ranges 0..10 and 20..30 give xLeft 20 and xRight 10.
bool IsEmpty(const RECTL& r) { return r.xRight <= r.xLeft || r.yTop <= r.yBottom; }

RECTL Union(const RECTL& a, const RECTL& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return RECTL{std::min(a.xLeft, b.xLeft), std::min(a.yBottom, b.yBottom),
                 std::max(a.xRight, b.xRight), std::max(a.yTop, b.yTop)};
}

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    return ScreenRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
}

ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return ScreenRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom)};
}

namespace {

bool pixelsKept = true;

}  // namespace

void KeepPixels(bool keep) { pixelsKept = keep; }

bool PixelsKept() { return pixelsKept; }

// Negative sizes become 0. The keep setting is read once here, so a later KeepPixels does not
// change a surface that exists. All of it starts dirty, so the first TakeDirty covers the whole
// window.
Surface::Surface(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), keepsPixels_(pixelsKept) {
    image_.width = width_;
    image_.height = height_;
    if (keepsPixels_) image_.pixels.assign(std::size_t(width_) * height_, kOpaque);
    dirty_ = ScreenRect{0, 0, width_, height_};
}

RECTL Surface::Bounded(const RECTL& rect) const {
    return Intersect(rect, RECTL{0, 0, width_, height_});
}

// The flip swaps top and bottom: on a surface 100 high, y 0 to 1 becomes screen rows 99 to 100.
void Surface::Touch(const RECTL& rect) {
    if (IsEmpty(rect)) return;
    dirty_ = Union(
        dirty_, ScreenRect{rect.xLeft, height_ - rect.yTop, rect.xRight, height_ - rect.yBottom});
}

ScreenRect Surface::TakeDirty() {
    ScreenRect taken = dirty_;
    dirty_ = ScreenRect{};
    return taken;
}

void Surface::Fill(const RECTL& rect, uint32_t rgb) {
    const RECTL r = Bounded(rect);
    if (IsEmpty(r)) return;
    Touch(r);
    // Without kept pixels image_ has no storage, so RowAt must not be reached.
    if (!keepsPixels_) return;
    // One row filled, the others copied from it: copying runs far faster
    // than storing pixel by pixel.
    uint32_t* first = RowAt(r.yTop - 1) + r.xLeft;
    const std::size_t count = std::size_t(r.xRight - r.xLeft);
    std::fill(first, first + count, kOpaque | rgb);
    // Stops short of the row already filled. For yBottom 2 and yTop 5, row 4 is filled and then
    // copied to rows 2 and 3.
    for (LONG y = r.yBottom; y < r.yTop - 1; ++y)
        std::memcpy(RowAt(y) + r.xLeft, first, count * sizeof(uint32_t));
}

void Surface::Plot(LONG x, LONG y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (keepsPixels_) RowAt(y)[x] = kOpaque | rgb;
    Touch(RECTL{x, y, x + 1, y + 1});
}

// Unlike Plot, stores the alpha byte as given instead of forcing it opaque.
void Surface::Set(LONG x, LONG y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (keepsPixels_) RowAt(y)[x] = argb;
    Touch(RECTL{x, y, x + 1, y + 1});
}

uint32_t Surface::Pixel(LONG x, LONG y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !keepsPixels_) return 0;
    return image_.pixels[std::size_t(height_ - 1 - y) * width_ + x];
}

void Surface::Blit(const uint32_t* src, int stride, int width, int height, LONG x, LONG y,
                   const RECTL& clip) {
    // Cutting by the picture's own rectangle as well keeps the source offsets below from going
    // negative or past the picture.
    const RECTL r = Intersect(Bounded(clip), RECTL{x, y, x + width, y + height});
    if (IsEmpty(r)) return;
    Touch(r);
    if (!keepsPixels_) return;
    const std::size_t count = std::size_t(r.xRight - r.xLeft);
    // A picture 3 high placed at y 10 gives window row 12 its source row 0 and window row 10 its
    // source row 2.
    for (LONG row = r.yBottom; row < r.yTop; ++row) {
        // Source rows are top-down too: its row 0 is the picture's top.
        const uint32_t* from = src + std::size_t(y + height - 1 - row) * stride + (r.xLeft - x);
        std::memcpy(RowAt(row) + r.xLeft, from, count * sizeof(uint32_t));
    }
}

// A glyph's row at a time: text is redrawn every frame tick (the clock),
// and a call and a widening of the dirty area per pixel were most of it.
void Surface::BlendRow(LONG x, LONG y, uint32_t rgb, const uint8_t* coverage, LONG count) {
    if (y < 0 || y >= height_) return;
    // Coverage is still indexed from x, so with x = -3 the first value used is coverage[3].
    const LONG from = std::max<LONG>(x, 0);
    const LONG to = std::min<LONG>(x + count, width_);
    uint32_t* row = keepsPixels_ ? RowAt(y) : nullptr;
    LONG firstCovered = to, lastCovered = from - 1;
    for (LONG at = from; at < to; ++at) {
        const unsigned c = coverage[at - x];
        if (c == 0) continue;
        firstCovered = std::min(firstCovered, at);
        lastCovered = at;
        // Comes after the covered range is updated, so a surface without pixels reports the same
        // change.
        if (!row) continue;
        uint32_t& dst = row[at];
        if (c >= 255) {
            dst = kOpaque | rgb;
            continue;
        }
        uint32_t mixed = kOpaque;
        for (int shift = 0; shift <= 16; shift += 8) {
            const unsigned s = (rgb >> shift) & 0xFF;
            const unsigned d = (dst >> shift) & 0xFF;
            // The weights add up to 255, so a channel cannot spill into the next one. Adding 127
            // rounds to nearest: s 10, d 0, c 200 gives 2127 / 255 = 8, where plain division would
            // give 7.
            mixed |= ((s * c + d * (255 - c) + 127) / 255) << shift;
        }
        dst = mixed;
    }
    Touch(RECTL{firstCovered, y, lastCovered + 1, y + 1});
}

}  // namespace pm
