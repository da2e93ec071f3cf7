// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A fresh directory for one run of the game: `game/` is the program's
// current directory, where its score file lives; beside it the run's
// standard error and whatever else a test keeps apart from the game.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

class RunArea {
public:
    RunArea();

    const std::filesystem::path& root() const { return folder_.path(); }
    std::filesystem::path game() const { return root() / "game"; }
    std::filesystem::path scoreFile() const { return game() / "pmSkreel.Scr"; }
    std::filesystem::path errorsFile() const { return root() / "stderr"; }
    std::string errors() const;
    // The names in game/, sorted.
    std::vector<std::string> entries() const;

private:
    TempFolder folder_{"skreel-reliability"};
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// Empty when the two score files are equal, else their first differing
// lines, numbered from 1: shorter than a dump of two 660-line files.
std::string ScoreFileDifference(const std::string& actual, const std::string& expected);

// Line `line` (from 1) of a score file, without its line end.
std::string ScoreFileLine(const std::string& file, int line);
