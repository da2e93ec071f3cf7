// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// pmskreel-bake-glyphs OUT: renders every character of the faces the
// stand-in asks for (the default font, the dialogs' font) with the
// desktop's own FreeType code, into the glyph file the page embeds.
#include <cstdio>
#include <memory>
#include <vector>

#include "pm/drawing/font.h"
#include "pm/web/glyph_file.h"

namespace {

// DejaVu has characters in the basic plane and the mathematical letters of
// the first supplementary one.
constexpr uint32_t kLastCodepoint = 0x1FFFF;

// Both requests name DejaVu's own families, so the faces come from DejaVu's
// files: what the desktop falls back to for any family it cannot find.
bool Bake(const pm::FontRequest& request, std::vector<pm::glyph_file::Face>* faces) {
    std::unique_ptr<pm::Font> font = pm::OpenFont(request);
    if (!font) return false;
    pm::glyph_file::Face face{request.fallbackFile, request.size26_6, request.dpi,
                              font->ascent(),       font->descent(),  {}};
    for (uint32_t cp = 0; cp <= kLastCodepoint; ++cp) {
        const pm::Glyph& g = font->GlyphFor(cp);
        if (g.present) face.glyphs.emplace(cp, g);
    }
    faces->push_back(std::move(face));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pmskreel-bake-glyphs OUT\n");
        return 2;
    }
    std::vector<pm::glyph_file::Face> faces;
    if (!Bake(pm::kDefaultFontRequest, &faces) || !Bake(pm::DialogFontRequest(nullptr), &faces)) {
        std::fprintf(stderr, "pmskreel-bake-glyphs: the DejaVu faces cannot be opened\n");
        return 1;
    }
    const std::vector<uint8_t> bytes = pm::glyph_file::Write(faces);
    std::FILE* out = std::fopen(argv[1], "wb");
    const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (!out || std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "pmskreel-bake-glyphs: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
