// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Bitmap-array files built byte by byte, as the resource compiler lays them
// out: the array header, each bitmap header followed by its palette, then
// the pixel rows, bottom row first, each padded to four bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace pmtest {

using Bytes = std::vector<unsigned char>;

// The game's sixteen colours, as 0xRRGGBB.
inline const std::vector<uint32_t>& GamePalette() {
    static const std::vector<uint32_t> palette = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
        0xCCCCCC, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    return palette;
}

struct Picture {
    uint16_t type = 0x4D42;  // "BM"
    int width = 0, height = 0;
    uint16_t bits = 4;
    // Palette index (or 0xRRGGBB for 24 bits) of pixel x of row y, row 0 the bottom.
    std::function<uint32_t(int x, int y)> pixel;
    std::vector<uint32_t> palette;
    int16_t hotX = 0, hotY = 0;
};

inline void Put16(Bytes& b, std::size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
inline void Put32(Bytes& b, std::size_t at, uint32_t v) {
    Put16(b, at, v);
    Put16(b, at + 2, v >> 16);
}

inline std::size_t RowBytes(const Picture& p) {
    return ((std::size_t(p.width) * p.bits + 31) / 32) * 4;
}

inline Bytes PixelRows(const Picture& p) {
    Bytes rows(RowBytes(p) * p.height, 0);
    for (int y = 0; y < p.height; ++y) {
        unsigned char* line = rows.data() + y * RowBytes(p);
        for (int x = 0; x < p.width; ++x) {
            const uint32_t v = p.pixel(x, y);
            switch (p.bits) {
            case 1: line[x / 8] |= uint8_t((v & 1) << (7 - x % 8)); break;
            case 4: line[x / 2] |= uint8_t(x % 2 == 0 ? (v & 15) << 4 : (v & 15)); break;
            case 8: line[x] = uint8_t(v); break;
            default:
                line[x * 3] = uint8_t(v);
                line[x * 3 + 1] = uint8_t(v >> 8);
                line[x * 3 + 2] = uint8_t(v >> 16);
            }
        }
    }
    return rows;
}

// A header with its palette, its pixels to be found at offBits.
inline Bytes HeaderAndPalette(const Picture& p, uint32_t offBits) {
    Bytes b(78, 0);
    Put16(b, 0, p.type);
    Put32(b, 2, 78);
    Put16(b, 6, uint16_t(p.hotX));
    Put16(b, 8, uint16_t(p.hotY));
    Put32(b, 10, offBits);
    Put32(b, 14, 64);
    Put32(b, 18, uint32_t(p.width));
    Put32(b, 22, uint32_t(p.height));
    Put16(b, 26, 1);
    Put16(b, 28, p.bits);
    Put32(b, 34, uint32_t(RowBytes(p) * p.height));
    for (uint32_t rgb : p.palette) {
        b.push_back(uint8_t(rgb));
        b.push_back(uint8_t(rgb >> 8));
        b.push_back(uint8_t(rgb >> 16));
        b.push_back(0);
    }
    return b;
}

inline Bytes ArrayHeader() {
    Bytes b(14, 0);
    Put16(b, 0, 0x4142);  // "BA"
    Put32(b, 2, 14);
    return b;
}

inline Bytes BitmapFile(const Picture& p) {
    Bytes file = ArrayHeader();
    const uint32_t offBits = uint32_t(14 + 78 + p.palette.size() * 4);
    const Bytes header = HeaderAndPalette(p, offBits);
    file.insert(file.end(), header.begin(), header.end());
    const Bytes rows = PixelRows(p);
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

// A colour pointer: masks (XOR rows below, AND rows above) then colours.
inline Bytes PointerFile(int size, std::function<uint32_t(int, int)> andMask,
                         std::function<uint32_t(int, int)> xorMask,
                         std::function<uint32_t(int, int)> colour) {
    Picture masks{0x4943,
                  size,
                  2 * size,
                  1,
                  [=](int x, int y) { return y < size ? xorMask(x, y) : andMask(x, y - size); },
                  {0x000000, 0xFFFFFF},
                  16,
                  16};
    Picture colours{0x4943, size, size, 4, colour, GamePalette(), 16, 16};
    const std::size_t headers = 14 + 78 + 8 + 78 + 64;
    const Bytes maskRows = PixelRows(masks);
    Bytes file = ArrayHeader();
    const Bytes first = HeaderAndPalette(masks, uint32_t(headers));
    const Bytes second = HeaderAndPalette(colours, uint32_t(headers + maskRows.size()));
    file.insert(file.end(), first.begin(), first.end());
    file.insert(file.end(), second.begin(), second.end());
    file.insert(file.end(), maskRows.begin(), maskRows.end());
    const Bytes colourRows = PixelRows(colours);
    file.insert(file.end(), colourRows.begin(), colourRows.end());
    return file;
}

}  // namespace pmtest
