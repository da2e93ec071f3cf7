// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/core/utf8.h"

namespace pm {

namespace {

// Reads and writes UTF-8 and chooses how a text of unknown encoding is read. Utf8SequenceLength
// judges the sequence at one position, and both the check of a whole text and DecodeUtf8 rest on
// it. ShownCharacters runs that check once when made; its Next then decodes either UTF-8 or single
// code page 850 bytes. Reading functions that take a pointer to the position move it past what
// they read, so callers can loop to the end of the text.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Code page 850's bytes 0x80 to 0xFF; below them it is ASCII.
constexpr uint32_t kCodePage850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

bool WellFormed(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

}  // namespace

// One malformed sequence anywhere switches the whole text to the code page, so a text is not read
// in two encodings.
ShownCharacters::ShownCharacters(std::string_view text) : codePage_(!WellFormed(text)) {}

// Expects the text the object was made from, with *at inside it; the choice of encoding is not
// checked again.
uint32_t ShownCharacters::Next(std::string_view text, std::size_t* at) const {
    if (!codePage_) return DecodeUtf8(text, at);
    const auto byte = static_cast<unsigned char>(text[(*at)++]);
    return byte < 0x80 ? byte : kCodePage850[byte - 0x80];
}

// Returns 0 for a stray continuation byte, an unknown lead byte or a sequence cut off by the end
// of the text. `at` must lie inside the text. It looks at bit patterns only, not at the value they
// decode to.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 0;
    return length;
}

uint32_t DecodeUtf8(std::string_view text, std::size_t* at) {
    const std::size_t length = Utf8SequenceLength(text, *at);
    if (length == 0) {
        // Skips a single byte, so loops advance and the next byte gets its own chance to start a
        // character.
        ++*at;
        return kInvalidCodepoint;
    }
    const auto byte = [&](std::size_t i) {
        return uint32_t(static_cast<unsigned char>(text[*at + i]));
    };
    uint32_t cp = 0;
    switch (length) {
    case 1: cp = byte(0); break;
    case 2: cp = ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F); break;
    // The lead byte gives 4 bits and the others 6 each: E2 82 AC becomes 0x2000 | 0x80 | 0x2C =
    // 0x20AC.
    case 3: cp = ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F); break;
    default:
        cp = ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
             (byte(3) & 0x3F);
    }
    *at += length;
    return cp;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[end] is the first byte left out. If it continues a character, the cut is inside one: 61
    // C3 A9 with maxBytes 2 steps back to 1 and keeps only 61.
    std::size_t end = maxBytes;
    // Step back over continuation bytes to the start of the cut character.
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
    return text.substr(0, end);
}

// Counts code points, with each malformed byte as one.
std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) DecodeUtf8(text, &at);
    return count;
}

void AppendUtf8(std::string* out, uint32_t cp) {
    // Surrogates and values past the Unicode range append nothing, and the caller is not told.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return;
    if (cp < 0x80) {
        out->push_back(char(cp));
    } else if (cp < 0x800) {
        // 0xE9 splits into 3 and 0x29, giving the bytes C3 A9.
        out->push_back(char(0xC0 | (cp >> 6)));
        out->push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(char(0xE0 | (cp >> 12)));
        out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(char(0xF0 | (cp >> 18)));
        out->push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(char(0x80 | (cp & 0x3F)));
    }
}

}  // namespace pm
