// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A fresh folder of its own for a test or a benchmark, removed with
// everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string_view>

class TempFolder {
public:
    // `prefix` and six random characters, under `parent`: by default the
    // system's temporary folder (TMPDIR). When none can be made, throws
    // std::runtime_error naming the folder and the reason: a test must not
    // go on in a folder that is not there.
    explicit TempFolder(std::string_view prefix, const std::filesystem::path& parent =
                                                     std::filesystem::temp_directory_path());
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
