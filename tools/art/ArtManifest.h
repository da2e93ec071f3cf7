// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The list of pictures the program embeds (resources/art/pictures.txt): one
// picture a line, naming its resource id, its grid file and, for pictures
// that share a drawing, the colours it swaps.
//
//   bitmap  ID  GRID [FROM=TO ...]
//   pointer ID  GRID HOTX HOTY [FROM=TO ...]
//
// ID is a name from resources/ids.h; FROM and TO are palette letters, all
// swaps applied at once (so b=r r=m turns blue to red and red to purple).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/art/PixelGrid.h"

namespace art {

// For every cell value (the sixteen colours and kTransparent), what it becomes.
using Recolouring = std::array<uint8_t, 17>;

struct ArtEntry {
    enum Kind { Bitmap, Pointer };
    Kind kind = Bitmap;
    std::string idName;
    std::string gridFile;
    int hotX = 0, hotY = 0;  // pointers only
    Recolouring recolouring{};
    int line = 0;  // in the manifest, for messages
};

std::optional<std::vector<ArtEntry>> ParseManifest(std::string_view text, std::string* error);

PixelGrid Recoloured(const PixelGrid& grid, const Recolouring& recolouring);

}  // namespace art
