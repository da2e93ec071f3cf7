// Reading UTF-8 one character at a time, for text drawing and key input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pm {

constexpr uint32_t kInvalidCodepoint = 0xFFFFFFFFu;

// Bytes of the well-formed character at `at`, or 0 when the bytes there are
// not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);
// The character at *at, moving *at past it; a malformed byte gives
// kInvalidCodepoint and is skipped alone.
uint32_t DecodeUtf8(std::string_view text, std::size_t* at);

}  // namespace pm
