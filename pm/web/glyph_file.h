// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The glyphs the page draws its text with: the desktop's faces rendered by
// FreeType when the page is built (bake/), so that the page needs neither
// FreeType nor the font files and shows the same pixels.
//
// The file: "PMGLYPHS", the number of faces, then for each face its DejaVu
// file name (a byte of length, the name), its size in 26.6 points, its
// resolution, ascent, descent and number of glyphs, and for each glyph its
// character, bitmap offsets and size, unrounded advance and coverage. All
// numbers little-endian; the advance is the IEEE double.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pm/drawing/font.h"

namespace pm::glyph_file {

inline constexpr char kMagic[8] = {'P', 'M', 'G', 'L', 'Y', 'P', 'H', 'S'};

struct Face {
    std::string file;
    long size26_6 = 0;
    unsigned dpi = 0;
    int ascent = 0;
    int descent = 0;
    std::map<uint32_t, Glyph> glyphs;
};

std::vector<uint8_t> Write(const std::vector<Face>& faces);
// False when the bytes are not such a file (or cut short).
bool Read(const std::vector<uint8_t>& bytes, std::vector<Face>* faces);

}  // namespace pm::glyph_file
