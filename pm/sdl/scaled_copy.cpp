// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/scaled_copy.h"

#include <algorithm>
#include <cstring>

namespace pm {

// Walks the rectangle row by row, widening each source row once into the target and then
// duplicating that finished row downwards.
void CopyScaled(const Image& source, const ScreenRect& rect, int scale, void* target,
                int targetPitch) {
    const int width = rect.right - rect.left;
    // A negative width would become a huge byte count below; an empty height just skips the loop.
    if (width <= 0) return;
    const std::size_t rowBytes = std::size_t(width) * scale * sizeof(uint32_t);
    auto* out = static_cast<unsigned char*>(target);
    for (int y = rect.top; y < rect.bottom; ++y) {
        const uint32_t* in = &source.pixels[std::size_t(y) * source.width + rect.left];
        auto* firstRow = reinterpret_cast<uint32_t*>(out);
        if (scale == 1) {
            std::memcpy(firstRow, in, rowBytes);
        } else {
            // At scale 3, source pixel 2 fills target pixels 6 to 8.
            for (int x = 0; x < width; ++x) std::fill_n(firstRow + x * scale, scale, in[x]);
        }
        // Steps by pitch, not rowBytes, so window pixels beside the rectangle stay untouched.
        out += targetPitch;
        // The other rows of the enlarged pixels repeat the first one.
        for (int repeat = 1; repeat < scale; ++repeat, out += targetPitch) {
            std::memcpy(out, firstRow, rowBytes);
        }
    }
}

}  // namespace pm
