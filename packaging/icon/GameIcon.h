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

// The picture `factor` times as large, every pixel a factor-by-factor
// square, so that the pixel art stays sharp at any whole size.
pm::Image ScaledByWholeFactor(const pm::Image& picture, int factor);
