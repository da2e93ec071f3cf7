// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A picture as the artist drew it: palette indices (or kTransparent), row 0
// at the top, as the grid reads on screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace art {

struct PixelGrid {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> cells;  // width * height, row by row from the top

    uint8_t at(int x, int y) const { return cells[static_cast<std::size_t>(y) * width + x]; }
};

// Reads a grid file: one line per row of palette letters, all rows equally
// long. Lines starting with '#' and blank lines are skipped; trailing blanks
// and carriage returns are ignored. On a fault, nothing and `error` says
// which line and column.
std::optional<PixelGrid> ParseGrid(std::string_view text, std::string* error);

}  // namespace art
