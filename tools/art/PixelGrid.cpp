// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "tools/art/PixelGrid.h"

#include "tools/art/ArtPalette.h"

namespace art {

namespace {

// Turns the text of a grid into a PixelGrid by cutting one line at a time off the front, trimming
// its right end and turning its letters into cells. The first row fixes the width that later rows
// must match, and the first fault ends the parse.
std::string_view TrimRight(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace

std::optional<PixelGrid> ParseGrid(std::string_view text, std::string* error) {
    PixelGrid grid;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = TrimRight(text.substr(0, end));
        // A last line without a newline takes all the rest; npos + 1 would wrap to 0 and the loop
        // would never move on.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;

        const std::string where = "line " + std::to_string(lineNumber);
        if (grid.height > 0 && static_cast<int>(line.size()) != grid.width) {
            *error = where + ": " + std::to_string(line.size()) +
                     " pixels where the rows above have " + std::to_string(grid.width);
            return std::nullopt;
        }
        for (std::size_t column = 0; column < line.size(); ++column) {
            const std::optional<uint8_t> cell = CellFromLetter(line[column]);
            if (!cell) {
                *error = where + ", column " + std::to_string(column + 1) + ": '" +
                         std::string(1, line[column]) + "' is no palette letter";
                return std::nullopt;
            }
            grid.cells.push_back(*cell);
        }
        grid.width = static_cast<int>(line.size());
        ++grid.height;
    }
    if (grid.height == 0) {
        *error = "no rows";
        return std::nullopt;
    }
    return grid;
}

}  // namespace art
