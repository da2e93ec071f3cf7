// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "tools/art/ArtManifest.h"

#include <cctype>
#include <charconv>
#include <numeric>
#include <set>
#include <sstream>

#include "tools/art/ArtPalette.h"

namespace art {

namespace {

// Turns the manifest text into a list of entries, and applies a colour table to a grid.
// ParseManifest splits each line into words and hands them to ParseEntry, which checks the fixed
// words and passes the rest to ParseSwap one at a time. The first fault ends the whole parse with
// a message that names its line.
bool IsIdentifier(const std::string& word) {
    if (word.empty() || std::isdigit(static_cast<unsigned char>(word[0]))) return false;
    for (const char c : word) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

// The whole word must be used up: "12" gives 12, while "12x", "+3", "-1" and a number too large
// for int give nothing.
std::optional<int> ParseWholeNumber(const std::string& word) {
    int value = 0;
    const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (fault != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
    return value;
}

bool ParseSwap(const std::string& word, Recolouring* recolouring, std::set<char>* swapped,
               std::string* error) {
    // The length is tested before the letters are read, so a short word is not indexed past its
    // end.
    const std::optional<uint8_t> from = word.size() == 3 ? CellFromLetter(word[0]) : std::nullopt;
    const std::optional<uint8_t> to = word.size() == 3 ? CellFromLetter(word[2]) : std::nullopt;
    if (word.size() != 3 || word[1] != '=' || !from || !to || *from == kTransparent ||
        *to == kTransparent) {
        *error = "'" + word + "' is no colour swap (two palette letters around '=')";
        return false;
    }
    // Only the left letter is remembered: b=r g=r may stand together, b=r b=m may not.
    if (!swapped->insert(word[0]).second) {
        *error = "'" + std::string(1, word[0]) + "' is swapped twice";
        return false;
    }
    (*recolouring)[*from] = *to;
    return true;
}

std::optional<ArtEntry> ParseEntry(const std::vector<std::string>& words, std::string* error) {
    ArtEntry entry;
    // Start with each cell value mapped to itself, so colours without a swap, and transparent
    // cells, stay as they are.
    std::iota(entry.recolouring.begin(), entry.recolouring.end(), uint8_t{0});
    const bool pointer = words[0] == "pointer";
    if (!pointer && words[0] != "bitmap") {
        *error = "'" + words[0] + "' is neither bitmap nor pointer";
        return std::nullopt;
    }
    const std::size_t fixedWords = pointer ? 5 : 3;
    if (words.size() < fixedWords) {
        *error = pointer ? "a pointer needs an id, a grid file and a hot spot"
                         : "a bitmap needs an id and a grid file";
        return std::nullopt;
    }
    entry.kind = pointer ? ArtEntry::Pointer : ArtEntry::Bitmap;
    entry.idName = words[1];
    entry.gridFile = words[2];
    if (!IsIdentifier(entry.idName)) {
        *error = "'" + entry.idName + "' is no resource id name";
        return std::nullopt;
    }
    if (pointer) {
        const std::optional<int> hotX = ParseWholeNumber(words[3]);
        const std::optional<int> hotY = ParseWholeNumber(words[4]);
        if (!hotX || !hotY) {
            *error = "the hot spot needs two whole numbers";
            return std::nullopt;
        }
        entry.hotX = *hotX;
        entry.hotY = *hotY;
    }
    std::set<char> swapped;
    for (std::size_t i = fixedWords; i < words.size(); ++i) {
        if (!ParseSwap(words[i], &entry.recolouring, &swapped, error)) return std::nullopt;
    }
    return entry;
}

}  // namespace

std::optional<std::vector<ArtEntry>> ParseManifest(std::string_view text, std::string* error) {
    std::vector<ArtEntry> entries;
    std::set<std::string> ids;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream wordStream(line);
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;) words.push_back(word);
        // A # marks a comment only at the start of the first word; later in the line it is read as
        // part of an ordinary word.
        if (words.empty() || words[0].front() == '#') continue;

        std::string why;
        std::optional<ArtEntry> entry = ParseEntry(words, &why);
        // The kind is part of the key, so a bitmap and a pointer may share an id name.
        if (entry && !ids.insert(words[0] + " " + entry->idName).second) {
            why = words[0] + " " + entry->idName + " is listed twice";
        }
        // A missing entry comes with a reason in every case, so past this test the entry can be
        // dereferenced.
        if (!why.empty()) {
            *error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        entry->line = number;
        entries.push_back(std::move(*entry));
    }
    return entries;
}

PixelGrid Recoloured(const PixelGrid& grid, const Recolouring& recolouring) {
    PixelGrid result = grid;
    // Each cell is looked up once, by its old value: with b=r r=m a 9 becomes 12 and is not taken
    // on to 13. Cell values must stay below 17, the table's size.
    for (uint8_t& cell : result.cells) cell = recolouring[cell];
    return result;
}

}  // namespace art
