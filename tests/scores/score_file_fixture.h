// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Each test runs in a fresh temporary directory, as the current directory
// the score file lives in, with all six tables empty.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scores/Scores.h"
#include "tests/support/temp_folder.h"

class ScoreFileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& dir() const { return folder_.path(); }
    // Names in the directory, sorted.
    std::vector<std::string> entries() const;

private:
    TempFolder folder_{"scores-test"};
    std::filesystem::path previous_;
};

void WriteFile(const std::string& name, const std::string& bytes);
std::string ReadFile(const std::string& name);

// The file every empty table gives: 660 lines of a zero and a space.
std::string EmptyScoreFile();

void FillTablesWithJunk();
bool AllTablesEmpty();
