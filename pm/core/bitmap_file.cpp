// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/core/bitmap_file.h"

#include <optional>

namespace pm {

namespace {

// Decodes bitmap-array data into top-down arrays, either one bitmap or a pointer made of a mask
// bitmap and a colour bitmap. Both entry points check the array header, then let ReadHeader
// validate a bitmap's sizes, pixel data and palette against the data. The pixel readers IndexAt
// and ColourAt check nothing themselves, so they may only be given a Header that ReadHeader
// returned, with the same Reader. Results are built in a local object and moved to the caller's at
// the end, so a failed decode leaves `out` untouched.
constexpr USHORT kTypeArray = 0x4142;       // "BA"
constexpr USHORT kTypeBitmap = 0x4D42;      // "BM"
constexpr USHORT kTypeColourIcon = 0x4943;  // "CI"
constexpr std::size_t kArrayHeaderBytes = 14;
// The 14 bytes before the info header plus the 64 of kInfoHeaderBytes; the palette starts right
// after them.
constexpr std::size_t kFileHeaderBytes = 78;
constexpr ULONG kInfoHeaderBytes = 64;
// Far above anything a resource holds; keeps a forged header from asking
// for gigabytes.
constexpr ULONG kMaxSide = 4096;

uint32_t OpaqueRgb(unsigned r, unsigned g, unsigned b) {
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Little-endian access to the data. U16, U32 and At do no bounds check, so a call to Has must have
// covered the bytes first.
class Reader {
public:
    explicit Reader(std::span<const unsigned char> data) : data_(data) {}
    bool Has(std::size_t offset, std::size_t bytes) const {
        // Compared by subtraction because offset + bytes could wrap around. With 100 bytes of
        // data, offset 90 and 20 bytes, 20 is more than the 10 left and the answer is false.
        return offset <= data_.size() && bytes <= data_.size() - offset;
    }
    USHORT U16(std::size_t at) const { return USHORT(data_[at] | (data_[at + 1] << 8)); }
    ULONG U32(std::size_t at) const { return ULONG(U16(at)) | (ULONG(U16(at + 2)) << 16); }
    const unsigned char* At(std::size_t at) const { return data_.data() + at; }

private:
    std::span<const unsigned char> data_;
};

struct Header {
    USHORT type = 0;
    SHORT hotX = 0, hotY = 0;
    // Counted from the start of the whole data, not from this header.
    ULONG offBits = 0;
    ULONG width = 0, height = 0;
    USHORT bitCount = 0;
    std::size_t paletteAt = 0;
    std::size_t end = 0;  // where the next header may start
    std::vector<uint32_t> palette;
};

// The constant false lets a caller report and return in one statement; a null `error` drops the
// text.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

std::size_t RowBytes(const Header& h) {
    // Rows are padded to whole 4-byte units: 33 pixels of 1 bit give (33 + 31) / 32 = 2 units, so
    // 8 bytes.
    return ((std::size_t(h.width) * h.bitCount + 31) / 32) * 4;
}

// One BITMAPFILEHEADER2 with its palette, starting at `at`.
std::optional<Header> ReadHeader(const Reader& in, std::size_t at, USHORT wantedType,
                                 std::string* error) {
    // Covers all the fixed fields read below, the last of which ends at offset 38.
    if (!in.Has(at, kFileHeaderBytes)) {
        Fail(error, "bitmap header past the end of the data");
        return std::nullopt;
    }
    Header h;
    h.type = in.U16(at);
    if (h.type != wantedType) {
        Fail(error, "unexpected bitmap header type");
        return std::nullopt;
    }
    // Only these exact sizes are accepted, since the field offsets and the palette position below
    // are fixed by them.
    if (in.U32(at + 2) != kFileHeaderBytes || in.U32(at + 14) != kInfoHeaderBytes) {
        Fail(error, "unsupported bitmap header size");
        return std::nullopt;
    }
    h.hotX = SHORT(in.U16(at + 6));
    h.hotY = SHORT(in.U16(at + 8));
    h.offBits = in.U32(at + 10);
    h.width = in.U32(at + 18);
    h.height = in.U32(at + 22);
    const USHORT planes = in.U16(at + 26);
    h.bitCount = in.U16(at + 28);
    const ULONG compression = in.U32(at + 30);
    const ULONG imageBytes = in.U32(at + 34);
    if (planes != 1 || compression != 0) {
        Fail(error, "compressed or planar bitmaps are not supported");
        return std::nullopt;
    }
    if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24) {
        Fail(error, "unsupported bit count");
        return std::nullopt;
    }
    // Must come before the size computation: with both sides at most 4096 and 24 bits per pixel,
    // the product stays near 50 million bytes. Zero sides are refused too.
    if (h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide) {
        Fail(error, "bitmap size out of range");
        return std::nullopt;
    }
    const std::size_t pixelBytes = RowBytes(h) * h.height;
    // A stored size of 0 is accepted as not given, and a larger one is harmless here because the
    // computed size is what counts from now on.
    if (imageBytes != 0 && imageBytes < pixelBytes) {
        Fail(error, "bitmap data shorter than its size");
        return std::nullopt;
    }
    // This check is what lets IndexAt and ColourAt read any pixel of the bitmap without testing
    // offsets.
    if (!in.Has(h.offBits, pixelBytes)) {
        Fail(error, "bitmap data past the end of the data");
        return std::nullopt;
    }
    h.paletteAt = at + kFileHeaderBytes;
    // A full palette is required, for example 16 entries or 64 bytes at 4 bits, so every index a
    // pixel can hold has an entry. At 24 bits there is none.
    const std::size_t entries = h.bitCount == 24 ? 0 : std::size_t(1) << h.bitCount;
    if (!in.Has(h.paletteAt, entries * 4)) {
        Fail(error, "palette past the end of the data");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < entries; ++i) {
        const unsigned char* e = in.At(h.paletteAt + i * 4);
        // An entry is stored as blue, green, red and a fourth byte that is ignored.
        h.palette.push_back(OpaqueRgb(e[2], e[1], e[0]));
    }
    h.end = h.paletteAt + entries * 4;
    return h;
}

bool ReadArrayHeader(const Reader& in, std::string* error) {
    if (!in.Has(0, kArrayHeaderBytes)) return Fail(error, "bitmap file too short");
    if (in.U16(0) != kTypeArray) return Fail(error, "not a bitmap-array file");
    if (in.U32(2) != kArrayHeaderBytes) return Fail(error, "unsupported bitmap-array header size");
    return true;
}

// Palette index of pixel (x, row) where row 0 is the bottom row.
unsigned IndexAt(const Reader& in, const Header& h, std::size_t x, std::size_t row) {
    const unsigned char* line = in.At(h.offBits + row * RowBytes(h));
    switch (h.bitCount) {
    // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
    case 1: return (line[x / 8] >> (7 - x % 8)) & 1;
    // Two pixels share a byte, the even x in the high half.
    case 4: return (x % 2 == 0) ? (line[x / 2] >> 4) : (line[x / 2] & 0x0F);
    default: return line[x];
    }
}

uint32_t ColourAt(const Reader& in, const Header& h, std::size_t x, std::size_t row) {
    // Pixels of 24 bits hold their colour directly, as blue, green, red, and must not reach
    // IndexAt, which would treat them as 8-bit indices.
    if (h.bitCount == 24) {
        const unsigned char* p = in.At(h.offBits + row * RowBytes(h) + x * 3);
        return OpaqueRgb(p[2], p[1], p[0]);
    }
    return h.palette[IndexAt(in, h, x, row)];
}

// Visits every pixel: its index in top-down storage, its column, and its
// row counted from the bottom as the file stores them.
template <typename Visit>
void ForEachPixel(int width, int height, Visit visit) {
    for (int top = 0; top < height; ++top)
        for (int x = 0; x < width; ++x)
            visit(std::size_t(top) * width + x, std::size_t(x), std::size_t(height - 1 - top));
}

}  // namespace

bool DecodeBitmapFile(std::span<const unsigned char> data, DecodedBitmap* out, std::string* error) {
    const Reader in(data);
    if (!ReadArrayHeader(in, error)) return false;
    const auto h = ReadHeader(in, kArrayHeaderBytes, kTypeBitmap, error);
    if (!h) return false;
    DecodedBitmap bm;
    bm.width = int(h->width);
    bm.height = int(h->height);
    bm.bitCount = h->bitCount;
    bm.pixels.resize(std::size_t(bm.width) * bm.height);
    if (bm.bitCount == 1) bm.ones.resize(bm.pixels.size());
    ForEachPixel(bm.width, bm.height, [&](std::size_t i, std::size_t x, std::size_t row) {
        bm.pixels[i] = ColourAt(in, *h, x, row);
        // Keeps the raw index, whatever colours the palette gives to 0 and 1.
        if (bm.bitCount == 1) bm.ones[i] = uint8_t(IndexAt(in, *h, x, row));
    });
    *out = std::move(bm);
    return true;
}

bool DecodePointerFile(std::span<const unsigned char> data, DecodedPointer* out,
                       std::string* error) {
    const Reader in(data);
    if (!ReadArrayHeader(in, error)) return false;
    const auto masks = ReadHeader(in, kArrayHeaderBytes, kTypeColourIcon, error);
    if (!masks) return false;
    // The second header follows the first one's palette. Monochrome masks have two entries, so it
    // starts at 14 + 78 + 8 = 100.
    const auto colour = ReadHeader(in, masks->end, kTypeColourIcon, error);
    if (!colour) return false;
    if (masks->bitCount != 1) return Fail(error, "pointer masks must be monochrome");
    // The mask bitmap stacks two masks: a 32 x 32 picture needs masks of 32 x 64. The AND mask's
    // row offset below relies on this to stay inside the checked data.
    if (masks->width != colour->width || masks->height != 2 * colour->height)
        return Fail(error, "pointer masks do not match the picture");
    DecodedPointer p;
    p.width = int(colour->width);
    p.height = int(colour->height);
    // The hot spot comes from the colour header and is passed on as stored, not turned over like
    // the rows; the one in the mask header is ignored.
    p.hotX = colour->hotX;
    p.hotY = colour->hotY;
    const std::size_t count = std::size_t(p.width) * p.height;
    p.colour.resize(count);
    p.andMask.resize(count);
    p.xorMask.resize(count);
    ForEachPixel(p.width, p.height, [&](std::size_t i, std::size_t x, std::size_t row) {
        p.colour[i] = ColourAt(in, *colour, x, row);
        // The XOR mask fills the lower half of the mask bitmap, the AND mask
        // the upper half.
        p.xorMask[i] = uint8_t(IndexAt(in, *masks, x, row));
        // With height 32, the picture's bottom row 0 takes its AND bit from mask row 32 and its
        // top row 31 from row 63.
        p.andMask[i] = uint8_t(IndexAt(in, *masks, x, row + std::size_t(p.height)));
    });
    *out = std::move(p);
    return true;
}

}  // namespace pm
