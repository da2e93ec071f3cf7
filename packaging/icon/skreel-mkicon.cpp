// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// skreel-mkicon SIZE OUTPUT.png: the game's icon for the desktop, SIZE
// pixels square (a multiple of 8 from 16 to 2048), from the icon
// resource built into the game. Run at build time for the installed icons.
#include <cstdio>
#include <string>

#include "GameIcon.h"
#include "RgbaPng.h"
#include "replay/numbers.h"

namespace {

int Fail(const std::string& problem, int status) {
    std::fprintf(stderr, "skreel-mkicon: %s\n", problem.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: skreel-mkicon SIZE OUTPUT.png", 2);
    std::string error;
    const auto icon = LoadGameIcon(&error);
    if (!icon) return Fail(error, 1);
    const auto size = ParseNumber<int>(argv[1], kIconSizeMin, kIconSizeMax);
    if (!size || *size % kIconSizeStep != 0)
        return Fail("the size must be a multiple of " + std::to_string(kIconSizeStep) + " from " +
                        std::to_string(kIconSizeMin) + " to " + std::to_string(kIconSizeMax) +
                        ", not '" + argv[1] + "'",
                    2);
    if (!WriteRgbaPng(IconAtSize(*icon, *size), argv[2], &error)) return Fail(error, 1);
    return 0;
}
