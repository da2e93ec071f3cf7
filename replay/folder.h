// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The folder of recorded games beside the score file. It keeps the last
// kLastGamesKept games and every game that set a best time or a top-20
// entry still in the score tables; the rest go. A folder or a disk that
// refuses the file costs the replay and one line on standard error, and
// nothing else: the game and the score file go on as they would.
#pragma once

#include <filesystem>
#include <string>

#include "replay/names.h"

constexpr int kLastGamesKept = 20;

class ReplayFolder {
public:
    explicit ReplayFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Writes the game under a name of its own, then lets go of the games no
    // longer kept.
    void Keep(ReplayName name, const std::string& text);

private:
    bool Write(const std::filesystem::path& path, const std::string& text);
    void LetGo();
    void Complain(const std::string& why);

    std::filesystem::path folder_;
    bool complained_ = false;
};
