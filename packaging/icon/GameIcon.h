// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The game's icon as the desktop shows it: pointer 256 of the program's
// resources, decoded by the window-system stand-in, with the pixels its
// mask leaves out made transparent.
#pragma once

#include <optional>
#include <string>

#include "pm/display.h"

// The icon at its own size (32 x 32, 0xAARRGGBB, rows top-down); nullopt
// and the reason when the resource is missing or cannot be decoded.
std::optional<pm::Image> LoadGameIcon(std::string* error);

// The smallest and largest sizes IconAtSize draws, and the step between
// sizes, which keeps the margin around a scaled icon whole.
constexpr int kIconSizeMin = 16;
constexpr int kIconSizeMax = 2048;
constexpr int kIconSizeStep = 8;

// The icon on a transparent square of `size` pixels (a multiple of
// kIconSizeStep within the limits), centred at the largest whole-number
// scale that fits, every icon pixel a square of pixels, so that the pixel
// art stays sharp; below the icon's own size, every second pixel of it.
pm::Image IconAtSize(const pm::Image& icon, int size);
