// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "run_area.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Sets up the folder that one run plays in, and reads, writes and compares the files left there.
// Files are handled as raw bytes, so line ends survive; the score file helpers drop a trailing
// carriage return only from the lines they look at.
RunArea::RunArea() { fs::create_directory(game()); }

std::string RunArea::errors() const { return ReadBytes(errorsFile()); }

std::vector<std::string> RunArea::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(game()))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so tests could not compare the list without this.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ScoreFileDifference(const std::string& actual, const std::string& expected) {
    if (actual == expected) return "";
    std::istringstream a(actual), e(expected);
    std::string left, right;
    for (int line = 1;; ++line) {
        const bool moreA = bool(std::getline(a, left)), moreE = bool(std::getline(e, right));
        for (std::string* text : {&left, &right})
            if (!text->empty() && text->back() == '\r') text->pop_back();
        // Reached when each line matched but the bytes did not, for example "a\r\n" against "a\n".
        if (!moreA && !moreE) return "the files differ in their last bytes";
        if (!moreA || !moreE || left != right)
            return "line " + std::to_string(line) + " is \"" + (moreA ? left : "(end of file)") +
                   "\", not \"" + (moreE ? right : "(end of file)") + "\"";
    }
}

std::string ScoreFileLine(const std::string& file, int line) {
    std::istringstream lines(file);
    std::string text;
    for (int n = 0; n < line && std::getline(lines, text); ++n) {
    }
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}
