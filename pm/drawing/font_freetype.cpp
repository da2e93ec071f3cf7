// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The desktop's faces: FreeType renders them from their files. DejaVu's own
// families are opened from DejaVu's files; other faces are found through
// fontconfig, with DejaVu's files as the fallback. A character the face
// lacks comes from whichever installed font fontconfig says has it.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>

#include <future>
#include <map>
#include <memory>
#include <tuple>
#include FT_FREETYPE_H

#include "pm/drawing/font.h"

namespace pm {

namespace {

constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

// FreeType and fontconfig for as long as a face is open: each face holds
// them, so that they end after the last face however the statics unwind.
//
// Fontconfig's first use reads its configuration and the caches of every
// installed font: milliseconds here, far more on a desktop of thousands of
// fonts or with cold caches. That happens beside the game from the first
// face on, so that the first dialog that names a face (or the first letter
// that needs another font) does not wait for it.
class Libraries {
public:
    Libraries() : discovery_(std::async(std::launch::async, [] { FcInit(); })) {}
    ~Libraries() {
        if (freetype_) FT_Done_FreeType(freetype_);
        discovery_.wait();
        FcFini();
    }
    FT_Library freetype() {
        if (!freetype_ && FT_Init_FreeType(&freetype_) != 0) freetype_ = nullptr;
        return freetype_;
    }
    // Before any other call into fontconfig.
    void WaitForFontconfig() { discovery_.wait(); }

private:
    FT_Library freetype_ = nullptr;
    std::future<void> discovery_;
};

std::shared_ptr<Libraries> Shared() {
    static std::weak_ptr<Libraries> shared;
    std::shared_ptr<Libraries> libraries = shared.lock();
    if (!libraries) shared = libraries = std::make_shared<Libraries>();
    return libraries;
}

class FreeTypeFont final : public Font {
public:
    FreeTypeFont(std::shared_ptr<Libraries> libraries, FT_Face face, int ascent, int descent,
                 long size26_6, unsigned dpi)
        : Font(ascent, descent),
          libraries_(std::move(libraries)),
          face_(face),
          size26_6_(size26_6),
          dpi_(dpi) {}
    ~FreeTypeFont() override { FT_Done_Face(face_); }

    bool Has(uint32_t codepoint) const { return FT_Get_Char_Index(face_, codepoint) != 0; }

protected:
    void Render(uint32_t codepoint, Glyph* g) const override {
        const FT_UInt index = FT_Get_Char_Index(face_, codepoint);
        if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_TARGET_NORMAL) != 0 ||
            FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0)
            return;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        g->present = true;
        g->left = slot->bitmap_left;
        g->top = slot->bitmap_top;
        g->width = int(bitmap.width);
        g->rows = int(bitmap.rows);
        g->advance = slot->linearHoriAdvance / 65536.0;
        g->coverage.resize(std::size_t(g->width) * g->rows);
        for (int row = 0; row < g->rows; ++row)
            for (int col = 0; col < g->width; ++col)
                g->coverage[std::size_t(row) * g->width + col] =
                    bitmap.buffer[row * bitmap.pitch + col];
    }

    const Glyph* Fallback(uint32_t codepoint) const override;

private:
    std::shared_ptr<Libraries> libraries_;
    FT_Face face_;
    long size26_6_;
    unsigned dpi_;
};

// DejaVu's families are in files named after them: "DejaVu Sans Mono" in
// DejaVuSansMono.ttf.
bool IsFamilyOf(const std::string& family, const std::string& file) {
    std::string name;
    for (char c : family)
        if (c != ' ') name += c;
    return name + ".ttf" == file;
}

std::string MatchFile(const std::string& family) {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return file;
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

std::unique_ptr<Font> Open(const std::shared_ptr<Libraries>& libraries, const std::string& file,
                           const FontRequest& request) {
    FT_Face face = nullptr;
    if (file.empty() || FT_New_Face(libraries->freetype(), file.c_str(), 0, &face) != 0)
        return nullptr;
    if (FT_Set_Char_Size(face, 0, request.size26_6, request.dpi, request.dpi) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    const FT_Size_Metrics& m = face->size->metrics;
    return std::make_unique<FreeTypeFont>(libraries, face, int((m.ascender + 63) / 64),
                                          int((-m.descender + 63) / 64), request.size26_6,
                                          request.dpi);
}

// The file of an installed font that has the character, or "".
std::string FileWith(uint32_t codepoint) {
    std::string file;
    FcCharSet* characters = FcCharSetCreate();
    FcPattern* pattern = FcPatternCreate();
    if (characters && pattern && FcCharSetAddChar(characters, codepoint)) {
        FcPatternAddCharSet(pattern, FC_CHARSET, characters);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* path = nullptr;
            FcCharSet* has = nullptr;
            // The best match may still lack it: then no font has it.
            if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
                FcCharSetHasChar(has, codepoint) &&
                FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
    }
    if (pattern) FcPatternDestroy(pattern);
    if (characters) FcCharSetDestroy(characters);
    return file;
}

// The faces opened for characters that the faces asked for lack, by file
// and size, and which file has each character looked for.
class FallbackFaces {
public:
    const FreeTypeFont* For(const std::shared_ptr<Libraries>& libraries, uint32_t codepoint,
                            long size26_6, unsigned dpi) {
        auto known = fileWith_.find(codepoint);
        if (known == fileWith_.end()) {
            libraries->WaitForFontconfig();
            known = fileWith_.emplace(codepoint, FileWith(codepoint)).first;
        }
        const std::string& file = known->second;
        if (file.empty()) return nullptr;
        const auto key = std::make_tuple(file, size26_6, dpi);
        auto it = faces_.find(key);
        if (it == faces_.end()) {
            const FontRequest request{"file:" + file, file, size26_6, dpi};
            it = faces_.emplace(key, Open(libraries, file, request)).first;
        }
        const FreeTypeFont* face = static_cast<const FreeTypeFont*>(it->second.get());
        return face && face->Has(codepoint) ? face : nullptr;
    }

private:
    std::map<uint32_t, std::string> fileWith_;
    std::map<std::tuple<std::string, long, unsigned>, std::unique_ptr<Font>> faces_;
};

FallbackFaces& Fallbacks() {
    static FallbackFaces faces;
    return faces;
}

}  // namespace

const Glyph* FreeTypeFont::Fallback(uint32_t codepoint) const {
    const FreeTypeFont* other = Fallbacks().For(libraries_, codepoint, size26_6_, dpi_);
    if (other == nullptr || other == this) return nullptr;
    return &other->GlyphFor(codepoint);
}

// DejaVu's own families come straight from DejaVu's files: fontconfig would
// find the same file, but its first search reads every one of its
// configuration files, a good part of the time before the first frame.
std::unique_ptr<Font> OpenFont(const FontRequest& request) {
    const std::shared_ptr<Libraries> libraries = Shared();
    if (!libraries->freetype()) return nullptr;
    const std::string ownFile = std::string(kDejaVuDir) + request.fallbackFile;
    if (IsFamilyOf(request.family, request.fallbackFile))
        if (std::unique_ptr<Font> font = Open(libraries, ownFile, request)) return font;
    libraries->WaitForFontconfig();
    for (const std::string& file : {MatchFile(request.family), ownFile})
        if (std::unique_ptr<Font> font = Open(libraries, file, request)) return font;
    return nullptr;
}

}  // namespace pm
