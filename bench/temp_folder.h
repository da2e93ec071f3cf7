// A fresh folder under the system's temporary folder (TMPDIR), removed with
// everything in it at the end. A benchmark that cannot have one stops.
#pragma once

#include <filesystem>

class TempFolder {
public:
    explicit TempFolder(const char* prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
