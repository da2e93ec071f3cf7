#include "pm/drawing/font.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdlib>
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

class FontLibrary {
public:
    ~FontLibrary() {
        fonts_.clear();
        if (library_) FT_Done_FreeType(library_);
        if (fontconfigUsed_) FcFini();
    }

    const Font* Get(const FontRequest& request) {
        auto it = fonts_.find(request);
        if (it != fonts_.end()) return it->second.get();
        std::unique_ptr<Font> font = Load(request);
        if (!font)
            SetError(kErrBadResource, "No font could be loaded for \"" + request.family + "\"");
        return (fonts_[request] = std::move(font)).get();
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
        fontconfigUsed_ = true;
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
                                      int((-m.descender + 63) / 64));
    }

    FT_Library library_ = nullptr;
    bool fontconfigUsed_ = false;
    std::map<FontRequest, std::unique_ptr<Font>> fonts_;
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
    const FT_UInt index = FT_Get_Char_Index(face_, codepoint);
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_TARGET_NORMAL) != 0 ||
        FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return g;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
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
