// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The program built without the world records client: offline only.
#include <cstdio>

#include "app/Program.h"
#include "app/WorldPlay.h"

int PlayRecorded(const std::string& game, const std::string& world, std::chrono::milliseconds) {
    if (!world.empty()) {
        std::fputs(
            "pmskreel: --world: this pmskreel was built without the world records client "
            "(it needs cpp-httplib and nlohmann-json: scripts/deps.sh, then build again)\n",
            stderr);
        return 2;
    }
    return RecordedSkreelMain(game);
}
