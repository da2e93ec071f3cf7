// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The sixteen colours every picture of the game is drawn in, and the letter
// that stands for each in the text grids of resources/art. Upper case is the
// darker half of a colour pair, so a grid reads like a colouring book.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace art {

struct PaletteColour {
    char letter;
    uint8_t red, green, blue;
};

inline constexpr std::array<PaletteColour, 16> kPalette{{
    {'k', 0, 0, 0},        // black
    {'B', 0, 0, 128},      // dark blue
    {'G', 0, 128, 0},      // dark green
    {'C', 0, 128, 128},    // dark cyan
    {'R', 128, 0, 0},      // dark red
    {'M', 128, 0, 128},    // dark magenta
    {'Y', 128, 128, 0},    // dark yellow
    {'d', 128, 128, 128},  // dark grey
    {'.', 204, 204, 204},  // light grey: the board, every picture's background
    {'b', 0, 0, 255},      // blue
    {'g', 0, 255, 0},      // green
    {'c', 0, 255, 255},    // cyan
    {'r', 255, 0, 0},      // red
    {'m', 255, 0, 255},    // magenta
    {'y', 255, 255, 0},    // yellow
    {'w', 255, 255, 255},  // white
}};

// Icons may leave pixels out; the desktop shows through them.
inline constexpr char kTransparentLetter = '-';
inline constexpr uint8_t kTransparent = 16;

// The palette index of a grid letter, kTransparent for the transparent
// letter, nothing for any other character.
constexpr std::optional<uint8_t> CellFromLetter(char letter) {
    if (letter == kTransparentLetter) return kTransparent;
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        if (kPalette[i].letter == letter) return static_cast<uint8_t>(i);
    }
    return std::nullopt;
}

}  // namespace art
