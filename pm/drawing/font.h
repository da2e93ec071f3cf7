// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Fonts: a face at one size, with every glyph rendered once and kept. The
// desktop renders its faces with FreeType (font_freetype.cpp), and draws a
// character its face lacks from any installed font that has it; the browser
// page has no font files and takes the same glyphs, rendered by FreeType
// when the page was built (pm/web/). A character that nothing can draw is
// a hollow box.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pm/pm.h"

namespace pm {

struct Glyph {
    bool present = false;  // false: the face has no such character
    int left = 0;          // from the pen to the first column
    int top = 0;           // from the baseline up to the top row
    int width = 0, rows = 0;
    double advance = 0;             // pixels, unrounded
    std::vector<uint8_t> coverage;  // rows top-down
};

class Font {
public:
    Font(int ascent, int descent) : ascent_(ascent), descent_(descent) {}
    virtual ~Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const Glyph& GlyphFor(uint32_t codepoint) const;
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    // The pen advance of the text, unrounded.
    double Advance(std::string_view utf8) const;

protected:
    // Fills the glyph of a character the first time it is asked for; leaves
    // it absent when the face has none.
    virtual void Render(uint32_t codepoint, Glyph* glyph) const = 0;
    // The glyph of a character this face lacks, from another face of the
    // same size; null when there is none.
    virtual const Glyph* Fallback(uint32_t) const { return nullptr; }

private:
    Glyph MissingBox() const;

    int ascent_;
    int descent_;
    mutable std::map<uint32_t, Glyph> glyphs_;
};

// What the stand-in asks a face for: a family at a size in 26.6 points and
// a resolution; the file of the family's DejaVu face is the fallback.
struct FontRequest {
    std::string family;
    std::string fallbackFile;
    long size26_6;
    unsigned dpi;
    bool operator<(const FontRequest& o) const;
};
extern const FontRequest kDefaultFontRequest;
// DialogFont's request for a presentation parameter.
FontRequest DialogFontRequest(PCSZ presFont);

// The face of a request, or null when none can be opened.
std::unique_ptr<Font> OpenFont(const FontRequest& request);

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
