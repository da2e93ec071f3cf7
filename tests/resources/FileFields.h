// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Little-endian fields of a resource file, for checking the bytes the
// generator wrote against the file layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct Field {
    std::size_t offset;
    std::size_t size;  // 1, 2 or 4 bytes
    uint32_t value;
    const char* what;
};

inline uint32_t ReadField(std::span<const uint8_t> file, const Field& field) {
    uint32_t value = 0;
    for (std::size_t i = field.size; i-- > 0;) value = value << 8 | file[field.offset + i];
    return value;
}
