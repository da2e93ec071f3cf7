// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Text in a presentation space: the font it is drawn in (GpiCharStringAt
// draws it in the space's colour).
#pragma once

#include "pm/pm.h"

namespace pm {

class Font;

// Null: DefaultFont().
void SetFont(HPS hps, const Font* font);

}  // namespace pm
