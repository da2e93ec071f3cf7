// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "probe_icon.h"

#include <cstdint>

namespace {

// Builds a pointer file byte by byte: an array header, a header and two-colour palette for the
// masks, a header and sixteen-colour palette for the colour picture, then the pixels of both. The
// offsets in the headers are worked out beforehand, so the parts must be written in just this
// order and at just these sizes.
constexpr int kSize = 32;
constexpr int kTransparentCorner = 8;
constexpr unsigned char kRed = 12;  // indices into the standard 16 colours
constexpr unsigned char kBlue = 9;

class Bytes {
public:
    // Low byte first, so 0x4142 is stored as 0x42, 0x41, the letters 'B' and 'A'.
    void U16(unsigned value) {
        data.push_back(static_cast<unsigned char>(value));
        data.push_back(static_cast<unsigned char>(value >> 8));
    }
    void U32(uint32_t value) {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }
    void Rgb(unsigned char red, unsigned char green, unsigned char blue) {
        // Palette entries are stored blue first, with a zero byte to fill four.
        data.insert(data.end(), {blue, green, red, 0});
    }
    std::vector<unsigned char> data;
};

// A bitmap file header with its 64-byte information header.
void PointerHeader(Bytes* out, uint32_t cx, uint32_t cy, unsigned bitCount, uint32_t offBits,
                   uint32_t imageBytes) {
    out->U16(0x4943);  // 'CI'
    // 14 bytes up to and including the pixel offset, plus the 64 of the information header.
    out->U32(78);
    out->U16(16);  // hotspot
    out->U16(16);
    out->U32(offBits);
    out->U32(64);
    out->U32(cx);
    out->U32(cy);
    out->U16(1);
    out->U16(bitCount);
    out->U32(0);
    out->U32(imageBytes);
    for (int i = 0; i < 4; ++i) out->U32(0);  // resolution, colours used and important
    for (int i = 0; i < 4; ++i) out->U16(0);  // units, reserved, recording, rendering
    for (int i = 0; i < 4; ++i) out->U32(0);  // sizes, encoding, identifier
}

void StandardPalette(Bytes* out) {
    static constexpr unsigned char kColours[16][3] = {
        {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},  {128, 0, 0}, {128, 0, 128},
        {128, 128, 0}, {128, 128, 128}, {204, 204, 204}, {0, 0, 255},    {0, 255, 0}, {0, 255, 255},
        {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255}};
    for (const auto& c : kColours) out->Rgb(c[0], c[1], c[2]);
}

bool Transparent(int x, int topRow) {
    return x < kTransparentCorner && topRow < kTransparentCorner;
}

}  // namespace

std::vector<unsigned char> ProbeIconFile() {
    // Both row sizes, 4 and 16 bytes, are already multiples of four, so the rows need no padding.
    constexpr uint32_t kMaskRowBytes = kSize / 8;
    constexpr uint32_t kColourRowBytes = kSize / 2;
    constexpr uint32_t kMaskBytes = kMaskRowBytes * kSize * 2;
    constexpr uint32_t kColourBytes = kColourRowBytes * kSize;
    // Array header, mask header, two palette entries, colour header, sixteen entries: 242 bytes.
    // The masks take 256 more, so the colour pixels start at 498.
    constexpr uint32_t kMaskOffset = 14 + 78 + 2 * 4 + 78 + 16 * 4;
    constexpr uint32_t kColourOffset = kMaskOffset + kMaskBytes;

    Bytes out;
    out.U16(0x4142);  // 'BA'
    out.U32(14);
    out.U32(0);
    out.U16(0);
    out.U16(0);
    PointerHeader(&out, kSize, kSize * 2, 1, kMaskOffset, kMaskBytes);
    out.Rgb(0, 0, 0);
    out.Rgb(255, 255, 255);
    PointerHeader(&out, kSize, kSize, 4, kColourOffset, kColourBytes);
    StandardPalette(&out);

    // Rows bottom-up: first the XOR mask (all clear), then the AND mask.
    out.data.insert(out.data.end(), kMaskRowBytes * kSize, 0);
    for (int row = 0; row < kSize; ++row) {
        const int topRow = kSize - 1 - row;
        for (uint32_t byte = 0; byte < kMaskRowBytes; ++byte) {
            unsigned char bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                // The leftmost pixel is the top bit: in the top eight rows byte 0 becomes 0xFF,
                // and the other bytes stay 0.
                if (Transparent(int(byte) * 8 + bit, topRow)) bits |= 0x80 >> bit;
            }
            out.data.push_back(bits);
        }
    }
    for (int row = 0; row < kSize; ++row) {
        for (int x = 0; x < kSize; x += 2) {
            // Two pixels share a byte, the left one in the high half: 0xCC up to x = 15, 0x99 from
            // 16 on.
            const unsigned char left = x < kSize / 2 ? kRed : kBlue;
            const unsigned char right = x + 1 < kSize / 2 ? kRed : kBlue;
            out.data.push_back(static_cast<unsigned char>(left << 4 | right));
        }
    }
    return out.data;
}
