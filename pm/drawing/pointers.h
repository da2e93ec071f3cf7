// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A colour pointer as a picture for the desktop (the window icon): opaque
// where it shows its colours, transparent where the screen shows through.
#pragma once

#include "pm/display.h"
#include "pm/drawing/bitmap_file.h"

namespace pm {

Image PointerAsImage(const DecodedPointer& pointer);

}  // namespace pm
