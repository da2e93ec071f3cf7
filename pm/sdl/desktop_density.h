// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// How dense the desktop says its screen is, where SDL does not know: the
// X server's Xft.dpi resource, which desktops set for their fonts and
// toolkits follow.
#pragma once

#include <string_view>

namespace pm {

// The Xft.dpi value of an X resource string (one "name: value" a line), or
// 0 when it sets none or a value that is no density.
float XftDpi(std::string_view resources);

// The Xft.dpi of the X server at `display` (DISPLAY's form), or 0.
float ServerXftDpi(const char* display);

}  // namespace pm
