// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// PNG files that keep the picture's transparency, as desktop icons need.
#pragma once

#include <string>

#include "pm/display.h"

// Writes 0xAARRGGBB pixels as 8-bit RGBA; false and the reason on failure.
bool WriteRgbaPng(const pm::Image& picture, const std::string& path, std::string* error);
