// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/drawing/font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "pm/core/errors.h"
#include "pm/core/utf8.h"
#include "pm/resource.h"

namespace pm {

namespace {

class FontLibrary {
public:
    const Font* Get(const FontRequest& request) {
        auto it = fonts_.find(request);
        if (it != fonts_.end()) return it->second.get();
        std::unique_ptr<Font> font = OpenFont(request);
        if (!font)
            SetError(kErrBadResource, "No font could be loaded for \"" + request.family + "\"");
        return (fonts_[request] = std::move(font)).get();
    }

private:
    std::map<FontRequest, std::unique_ptr<Font>> fonts_;
};

FontLibrary& Library() {
    static FontLibrary library;
    return library;
}

}  // namespace

bool FontRequest::operator<(const FontRequest& o) const {
    return std::tie(family, size26_6, dpi) < std::tie(o.family, o.size26_6, o.dpi);
}

// Points to pixels at the dialogs' 96 dots per inch; pixel sizes are asked
// for at 72, where a point is a pixel. Every text of every timer tick asks
// for the default font: its request is made once, not per call.
const FontRequest kDefaultFontRequest{"DejaVu Sans Mono", "DejaVuSansMono.ttf", 11 * 64, 72};

FontRequest DialogFontRequest(PCSZ presFont) {
    long points = 8;
    std::string face = "DejaVu Sans";
    if (presFont) {
        char* end = nullptr;
        const long parsed = std::strtol(presFont, &end, 10);
        if (end != presFont && *end == '.' && parsed > 0 && parsed <= 96) {
            points = parsed;
            if (end[1] != '\0') face = end + 1;
        }
    }
    return FontRequest{face, "DejaVuSans.ttf", points * 64, 96};
}

const Glyph& Font::GlyphFor(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    Glyph& g = glyphs_[codepoint];
    Render(codepoint, &g);
    if (g.present) return g;
    const Glyph* other = Fallback(codepoint);
    g = other ? *other : MissingBox();
    return g;
}

// A character that no installed font has still takes its place, as an
// outlined box the height of a capital, so that the player sees that
// something is there.
Glyph Font::MissingBox() const {
    Glyph g;
    g.present = true;
    g.rows = std::max(4, ascent_ * 3 / 4);
    g.width = std::max(3, g.rows * 2 / 3);
    g.left = 1;
    g.top = g.rows;
    g.advance = g.width + 2;
    g.coverage.assign(std::size_t(g.width) * g.rows, 0);
    for (int row = 0; row < g.rows; ++row)
        for (int col = 0; col < g.width; ++col)
            if (row == 0 || row == g.rows - 1 || col == 0 || col == g.width - 1)
                g.coverage[std::size_t(row) * g.width + col] = 255;
    return g;
}

double Font::Advance(std::string_view utf8) const {
    double pen = 0;
    const ShownCharacters characters(utf8);
    for (std::size_t at = 0; at < utf8.size();) {
        const uint32_t cp = characters.Next(utf8, &at);
        if (cp != kInvalidCodepoint) pen += GlyphFor(cp).advance;
    }
    return pen;
}

const Font* DefaultFont() { return Library().Get(kDefaultFontRequest); }

const Font* DialogFont(PCSZ presFont) { return Library().Get(DialogFontRequest(presFont)); }

int TextWidth(const Font* font, std::string_view utf8) {
    return font ? int(std::lround(font->Advance(utf8))) : 0;
}

int FontAscent(const Font* font) { return font ? font->ascent() : 0; }

int FontDescent(const Font* font) { return font ? font->descent() : 0; }

}  // namespace pm

int PmDialogTextWidth(PCSZ presFont, std::string_view utf8) {
    return pm::TextWidth(pm::DialogFont(presFont), utf8);
}
