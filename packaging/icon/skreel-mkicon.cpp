// skreel-mkicon SIZE OUTPUT.png: the game's icon for the desktop, SIZE
// pixels square (a whole multiple of the icon's own size), from the icon
// resource built into the game. Run at build time for the installed icons.
#include <cstdio>
#include <string>

#include "GameIcon.h"
#include "RgbaPng.h"
#include "tools/sim_numbers.h"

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
    const auto size = ParseNumber<int>(argv[1], icon->width, 64 * icon->width);
    if (!size || *size % icon->width != 0)
        return Fail("the size must be a whole multiple of " + std::to_string(icon->width) +
                        ", up to " + std::to_string(64 * icon->width) + ", not '" + argv[1] + "'",
                    2);
    if (!WriteRgbaPng(ScaledByWholeFactor(*icon, *size / icon->width), argv[2], &error))
        return Fail(error, 1);
    return 0;
}
