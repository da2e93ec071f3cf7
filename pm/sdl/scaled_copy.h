// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Copies part of the composed screen into the window's pixels, enlarging
// each pixel to a square of scale x scale.
#pragma once

#include <cstdint>

#include "pm/display.h"

namespace pm {

// `rect` must lie inside `source`; `target` points at the window pixel
// where the rectangle's top-left pixel goes, `targetPitch` is the distance
// between window rows in bytes. Pixels keep the 0xAARRGGBB layout.
void CopyScaled(const Image& source, const ScreenRect& rect, int scale, void* target,
                int targetPitch);

}  // namespace pm
