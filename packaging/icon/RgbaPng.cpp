// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "RgbaPng.h"

#include <png.h>

#include <cstdint>
#include <vector>

// Unpacks the pixels into a byte buffer and has libpng's simplified interface write it to the file
// in a single call.
bool WriteRgbaPng(const pm::Image& picture, const std::string& path, std::string* error) {
    std::vector<png_byte> bytes;
    bytes.reserve(picture.pixels.size() * 4);
    // Shifting gives the order red, green, blue, alpha on a machine of either byte order:
    // 0x80FF4000 becomes FF 40 00 80.
    for (uint32_t p : picture.pixels)
        for (int shift : {16, 8, 0, 24}) bytes.push_back(png_byte(p >> shift));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) == 0) {
        *error = "cannot write " + path + ": " + image.message;
        return false;
    }
    return true;
}
