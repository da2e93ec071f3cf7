#include "pm/drawing/font.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <memory>
#include <tuple>

#include "pm/core/errors.h"
#include "pm/drawing/utf8.h"
#include "pm/resource.h"

namespace pm {

namespace {

constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

// Points to pixels at the dialogs' 96 dots per inch; pixel sizes are
// asked for at 72, where a point is a pixel.
struct FontRequest {
    std::string family;
    std::string fallbackFile;
    long size26_6;
    unsigned dpi;
    bool operator<(const FontRequest& o) const {
        return std::tie(family, size26_6, dpi) < std::tie(o.family, o.size26_6, o.dpi);
    }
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

class FontLibrary {
public:
    // Fontconfig's first use reads its configuration and the caches of every
    // installed font: milliseconds here, far more on a desktop of thousands
    // of fonts or with cold caches. That happens beside the game, from the
    // first text on, so that the first dialog that names a face (or the
    // first letter that needs another font) does not wait for it.
    FontLibrary() : discovery_(std::async(std::launch::async, [] { FcInit(); })) {}
    ~FontLibrary() {
        fonts_.clear();
        if (library_) FT_Done_FreeType(library_);
        discovery_.wait();
        FcFini();
    }

    const Font* Get(const FontRequest& request) {
        auto it = fonts_.find(request);
        if (it != fonts_.end()) return it->second.get();
        std::unique_ptr<Font> font = Load(request);
        if (!font)
            SetError(kErrBadResource, "No font could be loaded for \"" + request.family + "\"");
        return (fonts_[request] = std::move(font)).get();
    }

    // A font of the same size that has the character, or null.
    const Font* FallbackFor(uint32_t codepoint, long size26_6, unsigned dpi) {
        if (!library_) return nullptr;
        auto known = fileWith_.find(codepoint);
        if (known == fileWith_.end()) {
            discovery_.wait();
            known = fileWith_.emplace(codepoint, FileWith(codepoint)).first;
        }
        if (known->second.empty()) return nullptr;
        const FontRequest request{"file:" + known->second, known->second, size26_6, dpi};
        auto it = fonts_.find(request);
        if (it == fonts_.end()) it = fonts_.emplace(request, Open(known->second, request)).first;
        const Font* font = it->second.get();
        return font && font->Has(codepoint) ? font : nullptr;
    }

private:
    // DejaVu's own families come straight from DejaVu's files: fontconfig
    // would find the same file, but its first search reads every one of its
    // configuration files, a good part of the time before the first frame.
    std::unique_ptr<Font> Load(const FontRequest& request) {
        if (!library_ && FT_Init_FreeType(&library_) != 0) return nullptr;
        const std::string ownFile = std::string(kDejaVuDir) + request.fallbackFile;
        if (IsFamilyOf(request.family, request.fallbackFile))
            if (std::unique_ptr<Font> font = Open(ownFile, request)) return font;
        discovery_.wait();
        for (const std::string& file : {MatchFile(request.family), ownFile})
            if (std::unique_ptr<Font> font = Open(file, request)) return font;
        return nullptr;
    }

    std::unique_ptr<Font> Open(const std::string& file, const FontRequest& request) {
        FT_Face face = nullptr;
        if (file.empty() || FT_New_Face(library_, file.c_str(), 0, &face) != 0) return nullptr;
        if (FT_Set_Char_Size(face, 0, request.size26_6, request.dpi, request.dpi) != 0) {
            FT_Done_Face(face);
            return nullptr;
        }
        const FT_Size_Metrics& m = face->size->metrics;
        return std::make_unique<Font>(face, int((m.ascender + 63) / 64),
                                      int((-m.descender + 63) / 64), request.size26_6, request.dpi);
    }

    FT_Library library_ = nullptr;
    std::future<void> discovery_;
    std::map<FontRequest, std::unique_ptr<Font>> fonts_;
    std::map<uint32_t, std::string> fileWith_;  // per character looked for
};

FontLibrary& Library() {
    static FontLibrary library;
    return library;
}

}  // namespace

const Glyph& Font::GlyphFor(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    Glyph& g = glyphs_[codepoint];
    if (Render(codepoint, &g)) return g;
    const Font* other = Library().FallbackFor(codepoint, size26_6_, dpi_);
    g = other != nullptr && other != this ? other->GlyphFor(codepoint) : MissingBox();
    return g;
}

bool Font::Render(uint32_t codepoint, Glyph* glyph) const {
    const FT_UInt index = FT_Get_Char_Index(face_, codepoint);
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_TARGET_NORMAL) != 0 ||
        FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph& g = *glyph;
    g.present = true;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(bitmap.width);
    g.rows = int(bitmap.rows);
    g.advance = slot->linearHoriAdvance / 65536.0;
    g.coverage.resize(std::size_t(g.width) * g.rows);
    for (int row = 0; row < g.rows; ++row)
        for (int col = 0; col < g.width; ++col)
            g.coverage[std::size_t(row) * g.width + col] = bitmap.buffer[row * bitmap.pitch + col];
    return true;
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
    for (std::size_t at = 0; at < utf8.size();) {
        const uint32_t cp = DecodeUtf8(utf8, &at);
        if (cp != kInvalidCodepoint) pen += GlyphFor(cp).advance;
    }
    return pen;
}

const Font* DefaultFont() {
    // Every text of every timer tick asks for it: made once, not per call.
    static const FontRequest request{"DejaVu Sans Mono", "DejaVuSansMono.ttf", 11 * 64, 72};
    return Library().Get(request);
}

const Font* DialogFont(PCSZ presFont) {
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
    return Library().Get(FontRequest{face, "DejaVuSans.ttf", points * 64, 96});
}

int TextWidth(const Font* font, std::string_view utf8) {
    return font ? int(std::lround(font->Advance(utf8))) : 0;
}

int FontAscent(const Font* font) { return font ? font->ascent() : 0; }

int FontDescent(const Font* font) { return font ? font->descent() : 0; }

}  // namespace pm

int PmDialogTextWidth(PCSZ presFont, std::string_view utf8) {
    return pm::TextWidth(pm::DialogFont(presFont), utf8);
}
