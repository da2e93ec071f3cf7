// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The C++ source that carries the encoded pictures into the program, as the
// tables resources/EmbeddedArt.h declares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/ArtManifest.h"

namespace art {

struct EncodedFile {
    ArtEntry::Kind kind;
    std::string idName;
    std::vector<uint8_t> bytes;
};

std::string EmbeddedSource(const std::vector<EncodedFile>& files);

}  // namespace art
