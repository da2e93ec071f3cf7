// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// pmskreel-bake-glyphs FIRST PIECES_DIR: renders every character of the
// faces the stand-in asks for (the default font, the dialogs' font) with
// the desktop's own FreeType code, into the glyph file the page embeds
// (FIRST: the pieces of the first download) and one file a piece for the
// rest (PIECES_DIR), with pieces.txt there naming them.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "pm/drawing/font.h"
#include "pm/web/glyph_file.h"

namespace {

// DejaVu and the fallback fonts have characters in the basic plane and the
// mathematical letters of the first supplementary one.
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

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (!out || std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "pmskreel-bake-glyphs: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    namespace glyph_file = pm::glyph_file;
    if (argc != 3) {
        std::fprintf(stderr, "usage: pmskreel-bake-glyphs FIRST PIECES_DIR\n");
        return 2;
    }
    std::vector<glyph_file::Face> faces;
    if (!Bake(pm::kDefaultFontRequest, &faces) || !Bake(pm::DialogFontRequest(nullptr), &faces)) {
        std::fprintf(stderr, "pmskreel-bake-glyphs: the DejaVu faces cannot be opened\n");
        return 1;
    }
    if (!WriteFile(argv[1],
                   glyph_file::Write(glyph_file::Only(faces, glyph_file::InFirstDownload))))
        return 1;
    const std::filesystem::path dir = argv[2];
    std::error_code error;
    std::filesystem::remove_all(dir, error);  // pieces of an earlier bake
    std::filesystem::create_directories(dir, error);
    std::set<uint32_t> pieces;
    for (const glyph_file::Face& face : faces)
        for (const auto& [cp, glyph] : face.glyphs)
            if (!glyph_file::InFirstDownload(glyph_file::PieceOf(cp)))
                pieces.insert(glyph_file::PieceOf(cp));
    std::string list;
    for (uint32_t piece : pieces) {
        const auto mine = [piece](uint32_t p) { return p == piece; };
        if (!WriteFile(dir / glyph_file::PieceFileName(piece),
                       glyph_file::Write(glyph_file::Only(faces, mine))))
            return 1;
        list += glyph_file::PieceFileName(piece) + "\n";
    }
    return WriteFile(dir / "pieces.txt", {list.begin(), list.end()}) ? 0 : 1;
}
