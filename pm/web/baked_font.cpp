// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The page's faces: the glyphs baked when the page was built, read once
// from the file the page embeds. A family the page has no face for is drawn
// with the DejaVu face of its request, as the desktop falls back to it.
#include <cstdio>
#include <iterator>
#include <memory>

#include "pm/drawing/font.h"
#include "pm/web/glyph_file.h"

namespace pm {

namespace {

constexpr const char* kGlyphFile = "/pm/glyphs.bin";

class BakedFont final : public Font {
public:
    explicit BakedFont(const glyph_file::Face& face)
        : Font(face.ascent, face.descent), face_(face) {}

protected:
    void Render(uint32_t codepoint, Glyph* glyph) const override {
        auto it = face_.glyphs.find(codepoint);
        if (it != face_.glyphs.end()) *glyph = it->second;
    }

private:
    const glyph_file::Face& face_;
};

const std::vector<glyph_file::Face>& Faces() {
    static const std::vector<glyph_file::Face> faces = [] {
        std::vector<glyph_file::Face> read;
        std::vector<uint8_t> bytes;
        if (std::FILE* in = std::fopen(kGlyphFile, "rb")) {
            uint8_t buffer[65536];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
                bytes.insert(bytes.end(), buffer, buffer + n);
            std::fclose(in);
        }
        if (!glyph_file::Read(bytes, &read)) read.clear();
        return read;
    }();
    return faces;
}

}  // namespace

std::unique_ptr<Font> OpenFont(const FontRequest& request) {
    for (const glyph_file::Face& face : Faces())
        if (face.file == request.fallbackFile && face.size26_6 == request.size26_6 &&
            face.dpi == request.dpi)
            return std::make_unique<BakedFont>(face);
    return nullptr;
}

}  // namespace pm
