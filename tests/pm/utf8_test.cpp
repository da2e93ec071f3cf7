// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The UTF-8 helpers: prefixes that never cut a character, counts, encoding.
#include "pm/core/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, PrefixesEndOnCharacterBoundaries) {
    const std::string text =
        "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀: 1 + 2 + 3 + 4 bytes
    // With at most 5 bytes, a and é take 3 and the euro sign would end at 6, so the prefix stays
    // at 3. A limit beyond the text gives all 10 bytes.
    const struct {
        std::size_t max;
        std::size_t expect;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3},   {4, 3},
                 {5, 3}, {6, 6}, {9, 6}, {10, 10}, {50, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(pm::Utf8Prefix(text, c.max).size(), c.expect) << "at most " << c.max;
    EXPECT_EQ(pm::Utf8Length(text), 4u);
}

TEST(Utf8, AppendEncodesEveryLengthAndSkipsWhatIsNoCharacter) {
    std::string out;
    // 0xD800 is a surrogate and 0x110000 lies past the last code point, so neither adds a byte.
    for (uint32_t cp : {0x41u, 0xE9u, 0x20ACu, 0x1F600u, 0xD800u, 0x110000u})
        pm::AppendUtf8(&out, cp);
    EXPECT_EQ(out, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(Utf8, MalformedBytesCountAsOneCharacterEach) {
    // 0xFF can never begin a character, and 0xC3 lacks the byte that should follow it.
    EXPECT_EQ(pm::Utf8Length("\xFF\xC3"), 2u);
    EXPECT_EQ(pm::Utf8Length("\xE2\x82"), 2u) << "a cut three-byte character";
}

}  // namespace
