// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Colours of a presentation space beyond GpiSetColor's indexes.
#pragma once

#include <cstdint>

#include "pm/pm.h"

namespace pm {

void SetColorRGB(HPS hps, uint32_t rgb);  // 0xRRGGBB
uint32_t ColorIndexToRGB(LONG color);

}  // namespace pm
