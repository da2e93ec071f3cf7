// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// skreel-mkbitmaps MANIFEST OUTPUT
//
// Encodes every picture MANIFEST lists (grid files are looked up next to it)
// into the window system's bitmap-array format and writes OUTPUT, the C++
// source that embeds them in the program. Any fault in the art stops the
// build with the file and line to mend.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/art/ArtManifest.h"
#include "tools/art/BitmapArrayFile.h"
#include "tools/art/EmbeddedSource.h"

namespace {

bool ReadFile(const std::filesystem::path& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    *text = content.str();
    return true;
}

int Fail(const std::string& where, const std::string& why) {
    std::cerr << "skreel-mkbitmaps: " << where << ": " << why << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: skreel-mkbitmaps MANIFEST OUTPUT\n";
        return 2;
    }
    const std::filesystem::path manifestPath = argv[1];
    std::string text;
    std::string error;
    if (!ReadFile(manifestPath, &text)) return Fail(manifestPath.string(), "cannot be read");
    const std::optional<std::vector<art::ArtEntry>> entries = art::ParseManifest(text, &error);
    if (!entries) return Fail(manifestPath.string(), error);

    std::vector<art::EncodedFile> files;
    for (const art::ArtEntry& entry : *entries) {
        const std::string where = manifestPath.string() + ":" + std::to_string(entry.line);
        const std::filesystem::path gridPath = manifestPath.parent_path() / entry.gridFile;
        if (!ReadFile(gridPath, &text)) return Fail(where, gridPath.string() + " cannot be read");
        const std::optional<art::PixelGrid> grid = art::ParseGrid(text, &error);
        if (!grid) return Fail(gridPath.string(), error);

        const art::PixelGrid picture = art::Recoloured(*grid, entry.recolouring);
        const std::optional<std::vector<uint8_t>> bytes =
            entry.kind == art::ArtEntry::Pointer
                ? art::EncodePointer(picture, entry.hotX, entry.hotY, &error)
                : art::EncodeBitmap(picture, &error);
        if (!bytes) return Fail(where, error);
        files.push_back({entry.kind, entry.idName, *bytes});
    }

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << art::EmbeddedSource(files);
    out.close();
    if (!out) return Fail(argv[2], "cannot be written");
    return 0;
}
