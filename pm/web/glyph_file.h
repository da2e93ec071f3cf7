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
//
// The page fetches its glyphs in pieces: a piece is the glyphs of one block
// of 256 characters, of every face. The pieces a page needs for its own texts
// and most Latin, Greek and Cyrillic names come with the program; any other
// piece is a file of its own, fetched the first time a text needs one of its
// characters, so that a first visit downloads a small part of the whole.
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

inline constexpr uint32_t PieceOf(uint32_t codepoint) { return codepoint >> 8; }
// Whether the piece comes with the program rather than on demand.
bool InFirstDownload(uint32_t piece);
// The file name of a piece fetched on demand: "u4e00.bin".
std::string PieceFileName(uint32_t piece);

// The faces with only the glyphs of the pieces `keep` says yes to: each
// face's description stays, so that a piece is a glyph file of its own.
// Only what is kept is copied: a piece is a small part of faces with tens
// of thousands of glyphs, and the bake takes hundreds of pieces.
template <typename Keep>
std::vector<Face> Only(const std::vector<Face>& faces, Keep keep) {
    std::vector<Face> out;
    for (const Face& face : faces) {
        Face& part = out.emplace_back(
            Face{face.file, face.size26_6, face.dpi, face.ascent, face.descent, {}});
        for (const auto& glyph : face.glyphs)
            if (keep(PieceOf(glyph.first))) part.glyphs.insert(part.glyphs.end(), glyph);
    }
    return out;
}
// Adds a piece's glyphs to the faces it describes; false when the piece
// names a face `faces` does not have.
bool Merge(const std::vector<Face>& piece, std::vector<Face>* faces);

}  // namespace pm::glyph_file
