// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The files the window system loads pictures from: bitmap-array files, all
// little-endian, each holding one 4-bit bitmap (a piece, the logo) or the two
// halves of a colour pointer (the icon: 1-bit AND/XOR masks, 4-bit colours).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/art/PixelGrid.h"

namespace art {

// A 4-bit bitmap with the sixteen-colour palette. Every pixel must be a
// palette colour: a bitmap has no transparency.
std::optional<std::vector<uint8_t>> EncodeBitmap(const PixelGrid& grid, std::string* error);

// A colour pointer; transparent cells become AND 1 / XOR 0, every other cell
// AND 0 / XOR 0 over its colour. The hot spot counts from the lower-left
// corner and must lie on the picture.
std::optional<std::vector<uint8_t>> EncodePointer(const PixelGrid& grid, int hotX, int hotY,
                                                  std::string* error);

}  // namespace art
