// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/web/glyph_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace pm::glyph_file {

namespace {

class Writer {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        out.insert(out.end(), p, p + size);
    }
    // Writes the low `size` bytes, lowest first, whatever the machine's byte order: Int(-2, 2)
    // gives FE FF.
    void Int(int64_t value, int size) {
        for (int i = 0; i < size; ++i) out.push_back(uint8_t(uint64_t(value) >> (8 * i)));
    }
    void Double(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Int(int64_t(bits), 8);
    }
    std::vector<uint8_t> out;
};

// After a read that runs past the end, ok() stays false and the position stays put, so a caller
// may read several values and test once. The bytes are held by reference and must outlive the
// reader.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    bool Bytes(void* data, std::size_t size) {
        // at_ never exceeds the size, so this subtraction cannot wrap, while at_ + size could.
        if (bytes_.size() - at_ < size) return ok_ = false;
        if (size == 0) return true;  // an empty glyph: no pixels, perhaps no buffer
        std::memcpy(data, bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    int64_t Int(int size, bool isSigned) {
        uint64_t value = 0;
        uint8_t b[8] = {};
        if (!Bytes(b, std::size_t(size))) return 0;
        for (int i = 0; i < size; ++i) value |= uint64_t(b[i]) << (8 * i);
        // Extends the sign: FE FF read as two bytes is 0xFFFE, bit 15 is set, and filling the bits
        // from 16 up gives -2. Eight bytes need no filling, and a shift by 64 would be undefined.
        if (isSigned && size < 8 && (value >> (8 * size - 1)) != 0) value |= ~0ull << (8 * size);
        return int64_t(value);
    }
    double Double() {
        const uint64_t bits = uint64_t(Int(8, false));
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    bool ok() const { return ok_; }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    const std::vector<uint8_t>& bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace

std::vector<uint8_t> Write(const std::vector<Face>& faces) {
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.Int(int64_t(faces.size()), 4);
    for (const Face& face : faces) {
        // One byte of length: a name may have at most 255 bytes.
        w.Int(int64_t(face.file.size()), 1);
        w.Bytes(face.file.data(), face.file.size());
        w.Int(face.size26_6, 4);
        w.Int(face.dpi, 4);
        w.Int(face.ascent, 4);
        w.Int(face.descent, 4);
        w.Int(int64_t(face.glyphs.size()), 4);
        for (const auto& [codepoint, g] : face.glyphs) {
            w.Int(codepoint, 4);
            w.Int(g.left, 2);
            w.Int(g.top, 2);
            w.Int(g.width, 2);
            w.Int(g.rows, 2);
            w.Double(g.advance);
            // No length is written for the coverage. Read takes width times rows bytes, so the
            // buffer must hold exactly that many or everything after it is misread.
            w.Bytes(g.coverage.data(), g.coverage.size());
        }
    }
    // A member of a local is not moved on return by itself; without the move the whole buffer
    // would be copied.
    return std::move(w.out);
}

// Appends to `faces`, and does so as it goes: after a false result the faces read up to then are
// still in there, the last perhaps incomplete.
bool Read(const std::vector<uint8_t>& bytes, std::vector<Face>* faces) {
    Reader r(bytes);
    char magic[sizeof kMagic];
    if (!r.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
        return false;
    const int64_t count = r.Int(4, false);
    // The test of ok() ends the loop at the first short read; the count alone could ask for
    // billions of rounds.
    for (int64_t i = 0; i < count && r.ok(); ++i) {
        Face face;
        face.file.resize(std::size_t(r.Int(1, false)));
        r.Bytes(face.file.data(), face.file.size());
        face.size26_6 = long(r.Int(4, true));
        face.dpi = unsigned(r.Int(4, false));
        face.ascent = int(r.Int(4, true));
        face.descent = int(r.Int(4, true));
        const int64_t glyphs = r.Int(4, false);
        for (int64_t n = 0; n < glyphs && r.ok(); ++n) {
            const auto codepoint = uint32_t(r.Int(4, false));
            Glyph g;
            g.present = true;
            g.left = int(r.Int(2, true));
            g.top = int(r.Int(2, true));
            g.width = int(r.Int(2, false));
            g.rows = int(r.Int(2, false));
            g.advance = r.Double();
            g.coverage.resize(std::size_t(g.width) * std::size_t(g.rows));
            r.Bytes(g.coverage.data(), g.coverage.size());
            face.glyphs.emplace(codepoint, std::move(g));
        }
        faces->push_back(std::move(face));
    }
    // Bytes left over after the last face make the file invalid too.
    return r.ok() && r.AtEnd();
}

bool InFirstDownload(uint32_t piece) {
    // Latin with its extensions, Greek, Cyrillic; punctuation, currency,
    // letterlike symbols and arrows; box drawing and blocks (code page 850).
    switch (piece) {
    case 0x00:
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x20:
    case 0x21:
    case 0x25: return true;
    default: return false;
    }
}

std::string PieceFileName(uint32_t piece) {
    char name[24];
    // The name carries the piece's first character in at least four hex digits: piece 0x4e gives
    // u4e00.bin, piece 0x1f6 gives u1f600.bin.
    std::snprintf(name, sizeof name, "u%04x.bin", unsigned(piece << 8));
    return name;
}

// A face is recognized by file, size and resolution together. Parts before an unknown one have
// already been merged when this returns false.
bool Merge(const std::vector<Face>& piece, std::vector<Face>* faces) {
    for (const Face& part : piece) {
        auto same = [&](const Face& f) {
            return f.file == part.file && f.size26_6 == part.size26_6 && f.dpi == part.dpi;
        };
        auto face = std::find_if(faces->begin(), faces->end(), same);
        if (face == faces->end()) return false;
        // insert keeps a glyph that is already there, so merging a piece twice changes nothing.
        face->glyphs.insert(part.glyphs.begin(), part.glyphs.end());
    }
    return true;
}

}  // namespace pm::glyph_file
