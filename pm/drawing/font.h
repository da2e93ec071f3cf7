// Fonts: a FreeType face at one size, with every glyph rendered once and
// kept. DejaVu's own families are opened from DejaVu's files; other faces
// are found through fontconfig, with DejaVu's files as the fallback. A
// character the face lacks is drawn from any installed font that has it,
// and as a hollow box when none has.
#pragma once

#include <ft2build.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include FT_FREETYPE_H

#include "pm/pm.h"

namespace pm {

struct Glyph {
    bool present = false;  // false: nothing to draw
    int left = 0;          // from the pen to the first column
    int top = 0;           // from the baseline up to the top row
    int width = 0, rows = 0;
    double advance = 0;             // pixels, unrounded
    std::vector<uint8_t> coverage;  // rows top-down
};

class Font {
public:
    Font(FT_Face face, int ascent, int descent, long size26_6, unsigned dpi)
        : face_(face), ascent_(ascent), descent_(descent), size26_6_(size26_6), dpi_(dpi) {}
    ~Font() { FT_Done_Face(face_); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The face's own glyph, another font's, or the box.
    const Glyph& GlyphFor(uint32_t codepoint) const;
    bool Has(uint32_t codepoint) const { return FT_Get_Char_Index(face_, codepoint) != 0; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    // The pen advance of the text, unrounded.
    double Advance(std::string_view utf8) const;

private:
    bool Render(uint32_t codepoint, Glyph* glyph) const;  // from this face only
    Glyph MissingBox() const;

    FT_Face face_;
    int ascent_;
    int descent_;
    long size26_6_;
    unsigned dpi_;
    mutable std::map<uint32_t, Glyph> glyphs_;
};

// The presentation space's default font (status line, congratulation box).
const Font* DefaultFont();
// A dialog control's font from its presentation parameter: "8.Helvetica",
// "8." (the default face at that size) or null (the dialogs' default).
const Font* DialogFont(PCSZ presFont);
// These take null as a font without text: 0.
int TextWidth(const Font* font, std::string_view utf8);
int FontAscent(const Font* font);
int FontDescent(const Font* font);

}  // namespace pm
