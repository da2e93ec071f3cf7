// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The page's faces: the glyphs baked when the page was built, those of the
// first download read once from the file the page embeds, any other piece
// fetched from the page's folder the first time a character of it is
// drawn (the program waits for it as for any input). A family the page has
// no face for is drawn with the DejaVu face of its request, as the desktop
// falls back to it.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "pm/drawing/font.h"
#include "pm/web/glyph_file.h"

namespace pm {

namespace {

constexpr const char* kGlyphFile = "/pm/glyphs.bin";
constexpr const char* kPieceList = "/pm/pieces.txt";
constexpr const char* kPieceFolder = "/pm/pieces/";

// clang-format off
EM_ASYNC_JS(int, pm_web_fetch_piece, (const char* name, const char* path), {
    return await Module.pmDisplay.fetchPiece(UTF8ToString(name), UTF8ToString(path)) ? 1 : 0;
});
// clang-format on

std::vector<uint8_t> ReadWhole(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        uint8_t buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
            bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(in);
    }
    return bytes;
}

class Glyphs {
public:
    Glyphs() {
        if (!glyph_file::Read(ReadWhole(kGlyphFile), &faces_)) faces_.clear();
        const std::vector<uint8_t> list = ReadWhole(kPieceList);
        std::string name;
        for (uint8_t c : list) {
            if (c != '\n') {
                name += char(c);
                continue;
            }
            waiting_.insert(name);
            name.clear();
        }
    }
    const std::vector<glyph_file::Face>& faces() const { return faces_; }

    // Fetches the piece of the character once, when there is one to fetch.
    // A piece that cannot be had (the page offline) is not asked for again:
    // its characters are drawn as missing.
    void Need(uint32_t codepoint) {
        const std::string name = glyph_file::PieceFileName(glyph_file::PieceOf(codepoint));
        if (waiting_.erase(name) == 0) return;
        const std::string path = kPieceFolder + name;
        std::vector<glyph_file::Face> piece;
        if (pm_web_fetch_piece(name.c_str(), path.c_str()) &&
            glyph_file::Read(ReadWhole(path), &piece))
            glyph_file::Merge(piece, &faces_);
        std::remove(path.c_str());
    }

private:
    // Read once and never resized, so that a font may keep its face.
    std::vector<glyph_file::Face> faces_;
    std::set<std::string> waiting_;
};

Glyphs& TheGlyphs() {
    static Glyphs glyphs;
    return glyphs;
}

class BakedFont final : public Font {
public:
    explicit BakedFont(const glyph_file::Face& face)
        : Font(face.ascent, face.descent), face_(face) {}

protected:
    void Render(uint32_t codepoint, Glyph* glyph) const override {
        auto it = face_.glyphs.find(codepoint);
        if (it == face_.glyphs.end()) {
            TheGlyphs().Need(codepoint);
            it = face_.glyphs.find(codepoint);
        }
        if (it != face_.glyphs.end()) *glyph = it->second;
    }

private:
    const glyph_file::Face& face_;
};

}  // namespace

std::unique_ptr<Font> OpenFont(const FontRequest& request) {
    for (const glyph_file::Face& face : TheGlyphs().faces())
        if (face.file == request.fallbackFile && face.size26_6 == request.size26_6 &&
            face.dpi == request.dpi)
            return std::make_unique<BakedFont>(face);
    return nullptr;
}

}  // namespace pm
