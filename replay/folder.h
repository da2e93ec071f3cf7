// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The folder of recorded games beside the score file. It keeps the last
// kLastGamesKept games and every game that set a best time or a top-20
// entry still in the score tables; the rest go. A folder or a disk that
// refuses the file costs the replay and one line on standard error, and
// nothing else: the game and the score file go on as they would.
//
// The games are handed over between two batches, inside the display's
// wait: the files are written by a thread of the folder's own (in the page,
// whose files are in memory, at once), so that no disk holds up the game.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "replay/names.h"
#include "scores/Scores.h"

constexpr int kLastGamesKept = 20;

class ReplayFolder {
public:
    explicit ReplayFolder(std::filesystem::path folder);
    // Once every game handed over is written.
    ~ReplayFolder();
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;

    // Hands the game over to be written under a name of its own; then the
    // games no longer kept by the score tables as they stand now go.
    void Keep(ReplayName name, std::string text);
    // Returns once every game handed over is written.
    void Flush();

    // The score tables a game is kept by, as they stood when it was handed
    // over: the game goes on changing them meanwhile.
    struct Tables {
        std::map<long, std::vector<HScore>> top;
        std::map<long, std::vector<BestLevel>> best;
    };

private:
    struct Game {
        ReplayName name;
        std::string text;
        Tables tables;
    };

    void Store(Game game);
    bool Write(const std::filesystem::path& path, const std::string& text);
    void LetGo(const Tables& tables);
    void Complain(const std::string& why);
    void WriteHandedOver();

    std::filesystem::path folder_;
    bool complained_ = false;
#ifndef __EMSCRIPTEN__
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Game> handedOver_;
    bool writing_ = false;
    bool closing_ = false;
    std::thread writer_;
#endif
};
