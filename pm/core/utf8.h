// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// UTF-8: reading it one character at a time (text drawing, key input),
// measuring and cutting it, and writing it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pm {

constexpr uint32_t kInvalidCodepoint = 0xFFFFFFFFu;

// Bytes of the well-formed character at `at`, or 0 when the bytes there are
// not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);
// The character at *at, moving *at past it; a malformed byte gives
// kInvalidCodepoint and is skipped alone.
uint32_t DecodeUtf8(std::string_view text, std::size_t* at);

// The characters of text to show: UTF-8, or, for text that is not
// well-formed UTF-8 (a name in a score file from the original system),
// code page 850, one byte a character. `at` moves past the character.
class ShownCharacters {
public:
    explicit ShownCharacters(std::string_view text);
    // kInvalidCodepoint for a malformed byte of UTF-8 that is skipped.
    uint32_t Next(std::string_view text, std::size_t* at) const;

private:
    bool codePage_;
};

// The longest prefix of `text` with at most `maxBytes` bytes that ends on a
// character boundary.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);
std::size_t Utf8Length(std::string_view text);  // characters
void AppendUtf8(std::string* out, uint32_t codepoint);

}  // namespace pm
