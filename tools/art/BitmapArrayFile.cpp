// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "tools/art/BitmapArrayFile.h"

#include <algorithm>
#include <functional>

#include "tools/art/ArtPalette.h"

namespace art {

namespace {

// Encodes a pixel grid as a file that holds one bitmap or one colour pointer behind an array
// header. Both encoders work out the layout first, write the headers with their palettes, and then
// append the rows that PackRows makes. The pixel offsets are computed, not measured, so the size
// constants, PaletteBytes and ImageBytes must agree with what is really written.
constexpr uint16_t kArrayType = 0x4142;    // "BA"
constexpr uint16_t kBitmapType = 0x4D42;   // "BM"
constexpr uint16_t kPointerType = 0x4943;  // "CI"
constexpr uint32_t kArrayHeaderSize = 14;
constexpr uint32_t kFileHeaderSize = 78;  // with its 64-byte information header
constexpr uint32_t kInfoHeaderSize = 64;

class ByteWriter {
public:
    // Low byte first: 0x4D42 goes out as 0x42, 0x4D, which reads "BM".
    void U16(uint32_t value) {
        bytes_.push_back(static_cast<uint8_t>(value));
        bytes_.push_back(static_cast<uint8_t>(value >> 8));
    }
    void U32(uint32_t value) {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }
    void Append(const std::vector<uint8_t>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
    }
    // Moves the bytes out, so it has to be the last call on the writer.
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

struct BitmapLayout {
    uint16_t type;
    int hotX, hotY;
    uint32_t offBits;
    int width, height;
    int bitCount;  // 1 or 4
};

// Rounds the bits up to whole 32-bit words: 10 pixels of 4 bits are 40 bits, (40 + 31) / 32 = 2
// words, 8 bytes.
uint32_t RowBytes(int width, int bitCount) {
    return (static_cast<uint32_t>(width) * bitCount + 31) / 32 * 4;
}

uint32_t ImageBytes(const BitmapLayout& layout) {
    return RowBytes(layout.width, layout.bitCount) * static_cast<uint32_t>(layout.height);
}

// Four bytes for each of the 2^bitCount colours: 8 for one bit, 64 for four.
uint32_t PaletteBytes(int bitCount) { return 4u << bitCount; }

void WriteArrayHeader(ByteWriter& out) {
    out.U16(kArrayType);
    out.U32(kArrayHeaderSize);
    out.U32(0);  // no next element: one picture per file
    out.U16(0);
    out.U16(0);
}

// The file header, its information header and the palette that follows it.
void WriteBitmapHeader(ByteWriter& out, const BitmapLayout& layout) {
    out.U16(layout.type);
    out.U32(kFileHeaderSize);
    out.U16(static_cast<uint16_t>(layout.hotX));
    out.U16(static_cast<uint16_t>(layout.hotY));
    out.U32(layout.offBits);
    out.U32(kInfoHeaderSize);
    out.U32(static_cast<uint32_t>(layout.width));
    out.U32(static_cast<uint32_t>(layout.height));
    out.U16(1);  // planes
    out.U16(static_cast<uint16_t>(layout.bitCount));
    out.U32(0);  // no compression
    out.U32(ImageBytes(layout));
    for (int unused = 0; unused < 4; ++unused) out.U32(0);  // resolution, colours used/important
    for (int unused = 0; unused < 4; ++unused) out.U16(0);  // units, reserved, recording, rendering
    for (int unused = 0; unused < 4; ++unused) out.U32(0);  // sizes, colour encoding, identifier
    if (layout.bitCount == 1) {
        out.U32(0x000000);  // black
        out.U32(0xFFFFFF);  // white
    } else {
        for (const PaletteColour& colour : kPalette) {
            // As U32 writes the low byte first, the entry comes out as blue, green, red, zero.
            out.U32(colour.blue | colour.green << 8 | colour.red << 16);
        }
    }
}

// Rows bottom-up, each padded to whole 32-bit words, leftmost pixel in the
// most significant bits. value(x, y) counts y from the top.
std::vector<uint8_t> PackRows(int width, int height, int bitCount,
                              const std::function<uint8_t(int, int)>& value) {
    const uint32_t rowBytes = RowBytes(width, bitCount);
    // The zero fill matters: pixels are ORed in below, and the padding bits keep this value.
    std::vector<uint8_t> bytes(rowBytes * static_cast<uint32_t>(height), 0);
    const int perByte = 8 / bitCount;
    for (int row = 0; row < height; ++row) {
        uint8_t* out = &bytes[rowBytes * static_cast<uint32_t>(row)];
        for (int x = 0; x < width; ++x) {
            // With 4 bits, even x shifts by 4 and odd x by 0; with 1 bit, x = 0 shifts by 7 and x
            // = 7 by 0. The value must fit in bitCount bits, or it spills out of its pixel.
            const int shift = 8 - bitCount * (x % perByte + 1);
            out[x / perByte] |= static_cast<uint8_t>(value(x, height - 1 - row) << shift);
        }
    }
    return bytes;
}

bool HasTransparency(const PixelGrid& grid) {
    return std::find(grid.cells.begin(), grid.cells.end(), kTransparent) != grid.cells.end();
}

}  // namespace

std::optional<std::vector<uint8_t>> EncodeBitmap(const PixelGrid& grid, std::string* error) {
    // kTransparent is 16, which does not fit in four bits, and a plain bitmap has no mask to carry
    // it.
    if (HasTransparency(grid)) {
        *error = "a bitmap cannot have transparent pixels";
        return std::nullopt;
    }
    const BitmapLayout layout{
        kBitmapType, 0,           0, kArrayHeaderSize + kFileHeaderSize + PaletteBytes(4),
        grid.width,  grid.height, 4};
    ByteWriter out;
    WriteArrayHeader(out);
    WriteBitmapHeader(out, layout);
    out.Append(PackRows(grid.width, grid.height, 4, [&](int x, int y) { return grid.at(x, y); }));
    return out.Take();
}

std::optional<std::vector<uint8_t>> EncodePointer(const PixelGrid& grid, int hotX, int hotY,
                                                  std::string* error) {
    if (hotX < 0 || hotX >= grid.width || hotY < 0 || hotY >= grid.height) {
        *error = "the hot spot lies outside the picture";
        return std::nullopt;
    }
    const uint32_t maskHeaderEnd = kArrayHeaderSize + kFileHeaderSize + PaletteBytes(1);
    // Both headers and palettes come before any pixels, so the mask rows start at 14 + 78 + 8 + 78
    // + 64 = 242. For a 32 x 32 grid they take 256 bytes, and the colour rows start at 498.
    const uint32_t colourHeaderEnd = maskHeaderEnd + kFileHeaderSize + PaletteBytes(4);
    const BitmapLayout masks{kPointerType,    hotX, hotY, colourHeaderEnd, grid.width,
                             grid.height * 2, 1};
    const BitmapLayout colours{kPointerType, hotX,        hotY, colourHeaderEnd + ImageBytes(masks),
                               grid.width,   grid.height, 4};
    const auto transparent = [&](int x, int y) { return grid.at(x, y) == kTransparent; };

    ByteWriter out;
    WriteArrayHeader(out);
    WriteBitmapHeader(out, masks);
    WriteBitmapHeader(out, colours);
    // The XOR mask is the lower half of the mask bitmap, so it is stored
    // first; it stays 0 everywhere: no pixel inverts the screen.
    out.Append(PackRows(grid.width, grid.height * 2, 1, [&](int x, int y) {
        // Here y runs over the double height from the top, so values under grid.height belong to
        // the AND mask, where 1 marks a transparent pixel. The test on y also keeps at() within
        // the grid.
        return static_cast<uint8_t>(y < grid.height && transparent(x, y));
    }));
    out.Append(PackRows(grid.width, grid.height, 4, [&](int x, int y) {
        // Transparent cells are written as 0, since 16 would spill out of the four bits; the mask
        // alone tells them from black.
        return transparent(x, y) ? uint8_t{0} : grid.at(x, y);
    }));
    return out.Take();
}

}  // namespace art
