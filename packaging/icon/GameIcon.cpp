// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "GameIcon.h"

#include "pm/resource.h"
#include "resources/Resources.h"
#include "resources/ids.h"

std::optional<pm::Image> LoadGameIcon(std::string* error) {
    PmAttachResources(&SkreelResources());
    const PmBinaryResource* resource = PmFindPointer(ID_MAINWND);
    if (resource == nullptr) {
        *error = "the resources hold no icon " + std::to_string(ID_MAINWND);
        return std::nullopt;
    }
    pm::Image icon;
    if (!PmPointerImage(*resource, &icon, error)) return std::nullopt;
    return icon;
}

pm::Image IconAtSize(const pm::Image& icon, int size) {
    // The icon's pixel under the picture's: `up` copies of each one, or the
    // first of every `down` of them, which keeps the white letters whole.
    const int up = size >= icon.width ? size / icon.width : 1;
    const int down = size >= icon.width ? 1 : 2;
    const int drawn = icon.width * up / down;
    const int margin = (size - drawn) / 2;
    pm::Image picture;
    picture.width = size;
    picture.height = size;
    picture.pixels.assign(std::size_t(size) * std::size_t(size), 0);
    for (int y = 0; y < drawn; ++y)
        for (int x = 0; x < drawn; ++x)
            picture.pixels[std::size_t(y + margin) * std::size_t(size) + std::size_t(x + margin)] =
                icon.at(x * down / up, y * down / up);
    return picture;
}
