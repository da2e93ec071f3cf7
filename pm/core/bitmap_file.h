// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Reading the bitmap-array files that bitmaps and colour pointers are kept
// in. The bytes come from the program's resources; a reader never trusts
// them: every offset and size is checked against the data before use.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pm/pm.h"

namespace pm {

struct DecodedBitmap {
    int width = 0;
    int height = 0;
    USHORT bitCount = 0;
    std::vector<uint32_t> pixels;  // top-down, 0xFFRRGGBB
    // Monochrome bitmaps are drawn in the caller's colours: which pixels are 1.
    std::vector<uint8_t> ones;  // top-down, empty unless bitCount is 1
};

struct DecodedPointer {
    int width = 0;
    int height = 0;
    int hotX = 0, hotY = 0;
    std::vector<uint32_t> colour;  // top-down, 0xFFRRGGBB
    std::vector<uint8_t> andMask;  // top-down, 1: the screen shows through
    std::vector<uint8_t> xorMask;  // top-down, 1 with andMask 1: the screen is inverted
};

bool DecodeBitmapFile(std::span<const unsigned char> data, DecodedBitmap* out, std::string* error);
bool DecodePointerFile(std::span<const unsigned char> data, DecodedPointer* out,
                       std::string* error);

}  // namespace pm
