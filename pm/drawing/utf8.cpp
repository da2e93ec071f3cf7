// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/drawing/utf8.h"

namespace pm {

namespace {

// Converts between UTF-8 bytes and code points, and measures or cuts text without splitting a
// character. Utf8SequenceLength checks the lead byte and its continuation bytes, and DecodeUtf8
// builds on it, moving the caller's offset forward on success and failure alike. Utf8Length counts
// by decoding, so its count matches what a decoding loop sees.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    // A sequence cut off by the end of the text counts as malformed, which also keeps the loop
    // below inside the text.
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 0;
    return length;
}

uint32_t DecodeUtf8(std::string_view text, std::size_t* at) {
    const std::size_t length = Utf8SequenceLength(text, *at);
    if (length == 0) {
        // Skipping just one byte guarantees progress and lets decoding pick up at the next lead
        // byte.
        ++*at;
        return kInvalidCodepoint;
    }
    const auto byte = [&](std::size_t i) {
        return uint32_t(static_cast<unsigned char>(text[*at + i]));
    };
    uint32_t cp = 0;
    // The lead byte gives the high bits and each continuation byte six more: E2 82 AC becomes
    // 0x2000 | 0x80 | 0x2C = 0x20AC.
    switch (length) {
    case 1: cp = byte(0); break;
    case 2: cp = ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F); break;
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
    // text[end] is the first byte dropped. For 61 C3 A9 with a limit of 2 that is A9, so end steps
    // back to 1 and only 61 is kept.
    std::size_t end = maxBytes;
    // Step back over continuation bytes to the start of the cut character.
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
    return text.substr(0, end);
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    // Each malformed byte counts as one character.
    for (std::size_t at = 0; at < text.size(); ++count) DecodeUtf8(text, &at);
    return count;
}

void AppendUtf8(std::string* out, uint32_t cp) {
    // Surrogates and values past the Unicode range append nothing, without telling the caller.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return;
    if (cp < 0x80) {
        out->push_back(char(cp));
    } else if (cp < 0x800) {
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
