// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "tools/art/EmbeddedSource.h"

#include <cstdio>

namespace art {

namespace {

// Builds the text of one C++ source from the encoded pictures. ArrayName gives a picture the array
// name that both ByteArray, which writes the bytes, and TableOf, which writes the row pointing at
// them, use, so the two agree. EmbeddedSource calls TableOf once for bitmaps and once for
// pointers, then joins the pieces in an order the compiler accepts.
std::string ArrayName(const EncodedFile& file) {
    return (file.kind == ArtEntry::Pointer ? "kPointerFile_" : "kBitmapFile_") + file.idName;
}

std::string ByteArray(const EncodedFile& file) {
    std::string text = "constexpr unsigned char " + ArrayName(file) + "[] = {";
    for (std::size_t i = 0; i < file.bytes.size(); ++i) {
        // A byte prints as five characters, 10 as "0x0a,", so eight leave room for the closing
        // null.
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02x,", file.bytes[i]);
        text += (i % 16 == 0 ? "\n    " : " ");
        text += hex;
    }
    return text + "\n};\n\n";
}

// The table of one kind and the function that hands it out; a kind with no
// pictures gets an empty span, since C++ has no empty arrays.
struct Table {
    std::string definition;
    std::string function;
};

Table TableOf(const std::vector<EncodedFile>& files, ArtEntry::Kind kind, const std::string& table,
              const std::string& function) {
    std::string rows;
    for (const EncodedFile& file : files) {
        if (file.kind != kind) continue;
        const std::string name = ArrayName(file);
        rows += "    {" + file.idName + ", " + name + ", sizeof " + name + "},\n";
    }
    const std::string signature = "std::span<const PmBinaryResource> " + function + "() { return ";
    if (rows.empty()) return {"", signature + "{}; }\n"};
    return {"constexpr PmBinaryResource " + table + "[] = {\n" + rows + "};\n\n",
            signature + table + "; }\n"};
}

}  // namespace

std::string EmbeddedSource(const std::vector<EncodedFile>& files) {
    const Table bitmaps = TableOf(files, ArtEntry::Bitmap, "kBitmaps", "EmbeddedBitmaps");
    const Table pointers = TableOf(files, ArtEntry::Pointer, "kPointers", "EmbeddedPointers");
    std::string text =
        "// Made at build time by skreel-mkbitmaps from the grids in resources/art.\n"
        "#include \"resources/EmbeddedArt.h\"\n"
        "#include \"resources/ids.h\"\n\n"
        "namespace resources {\n\nnamespace {\n\n";
    for (const EncodedFile& file : files) text += ByteArray(file);
    // The rows name the arrays and take their sizeof, so the arrays must stand before the tables.
    // The unnamed namespace closes ahead of the two functions, which other sources have to link
    // to.
    text += bitmaps.definition + pointers.definition + "}  // namespace\n\n";
    return text + bitmaps.function + pointers.function + "\n}  // namespace resources\n";
}

}  // namespace art
