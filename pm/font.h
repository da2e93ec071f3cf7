// Fonts: a FreeType face at one size, with every glyph rendered once and
// kept. DejaVu's own families are opened from DejaVu's files; other faces
// are found through fontconfig, with DejaVu's files as the fallback.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "pm/core.h"

namespace pm {

struct Glyph {
    bool present = false;  // false: the face has no such character
    int left = 0;          // from the pen to the first column
    int top = 0;           // from the baseline up to the top row
    int width = 0, rows = 0;
    double advance = 0;  // pixels, unrounded
    std::vector<uint8_t> coverage;  // rows top-down
};

class Font {
public:
    Font(FT_Face face, int ascent, int descent) : face_(face), ascent_(ascent), descent_(descent) {}
    ~Font() { FT_Done_Face(face_); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const Glyph& GlyphFor(uint32_t codepoint) const;
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    // The pen advance of the text, unrounded.
    double Advance(std::string_view utf8) const;

private:
    FT_Face face_;
    int ascent_;
    int descent_;
    mutable std::map<uint32_t, Glyph> glyphs_;
};

}  // namespace pm
