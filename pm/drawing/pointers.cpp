// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Colour pointers (icons) from the program's resources and their drawing.
#include "pm/drawing/pointers.h"

#include "pm/core/errors.h"
#include "pm/drawing/decode_resource.h"
#include "pm/drawing/presentation_space.h"

namespace pm {

Image PointerAsImage(const DecodedPointer& pointer) {
    Image image;
    image.width = pointer.width;
    image.height = pointer.height;
    image.pixels.resize(pointer.colour.size());
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        // Inverted pixels cannot be shown off screen: they stay out too.
        image.pixels[i] = pointer.andMask[i] ? 0 : pointer.colour[i];
    }
    return image;
}

}  // namespace pm

bool PmPointerImage(const PmBinaryResource& resource, pm::Image* image, std::string* error) {
    pm::DecodedPointer pointer;
    if (!pm::DecodePointerFile({resource.data, resource.size}, &pointer, error)) return false;
    *image = pm::PointerAsImage(pointer);
    return true;
}

HPOINTER WinLoadPointer(HWND, HMODULE hmod, ULONG idres) {
    pm::DecodedPointer pointer;
    if (!pm::DecodeResource(hmod == 0 ? PmFindPointer(idres) : nullptr,
                            "Icon " + std::to_string(idres), pm::DecodePointerFile, &pointer))
        return 0;
    pm::Session& s = pm::Sess();
    const HPOINTER hptr = s.nextPointer++;
    s.pointers[hptr] = std::move(pointer);
    return hptr;
}

BOOL WinDestroyPointer(HPOINTER hptr) {
    if (pm::Sess().pointers.erase(hptr) == 0) {
        pm::SetError(pm::kErrInvalidHandle, "Invalid pointer handle " + std::to_string(hptr));
        return FALSE;
    }
    return TRUE;
}

BOOL WinDrawPointer(HPS hps, LONG x, LONG y, HPOINTER hptr, ULONG) {
    auto& pointers = pm::Sess().pointers;
    const auto it = pointers.find(hptr);
    if (it == pointers.end()) {
        pm::SetError(pm::kErrInvalidHandle, "Invalid pointer handle " + std::to_string(hptr));
        return FALSE;
    }
    const pm::DrawTarget t = pm::TargetOf(hps);
    if (!t.surface) return FALSE;
    const pm::DecodedPointer& p = it->second;
    for (int top = 0; top < p.height; ++top) {
        const LONG sy = y + (p.height - 1 - top) + t.dy;
        if (sy < t.clip.yBottom || sy >= t.clip.yTop) continue;
        for (int col = 0; col < p.width; ++col) {
            const LONG sx = x + col + t.dx;
            if (sx < t.clip.xLeft || sx >= t.clip.xRight) continue;
            const std::size_t i = std::size_t(top) * p.width + col;
            // The screen is ANDed with the AND mask, then XORed with the
            // colour (or, where the AND mask keeps the screen, the XOR mask).
            if (!p.andMask[i])
                t.surface->Set(sx, sy, p.colour[i]);
            else if (p.xorMask[i])
                t.surface->Set(sx, sy, t.surface->Pixel(sx, sy) ^ 0x00FFFFFFu);
        }
    }
    return TRUE;
}
