// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A colour pointer as a picture for the desktop (the window icon): opaque
// where it shows its colours, transparent where the screen shows through.
#pragma once

#include "pm/core/bitmap_file.h"
#include "pm/display.h"

namespace pm {

Image PointerAsImage(const DecodedPointer& pointer);

}  // namespace pm
