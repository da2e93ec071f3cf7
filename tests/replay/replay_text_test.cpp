// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A replay file read as it is on disk: whole, byte for byte, up to the
// largest replay, and one byte beyond it for a file that is larger, which
// the reader then refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "replay/playback.h"
#include "replay/replay_file.h"
#include "tests/support/temp_folder.h"

namespace {

// Bytes that differ from their neighbours, so that a piece read twice or
// left out shows.
std::string Numbered(std::size_t size) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) text[i] = char('a' + (i * 7 + i / 65536) % 26);
    return text;
}

TEST(ReplayText, AFileIsReadWholeUpToTheLargestAndOneByteBeyondIt) {
    const TempFolder folder("replay-text-");
    struct Case {
        const char* name;
        std::size_t size;
        std::size_t read;
    } cases[] = {
        {"empty", 0, 0},
        {"shorter than a piece", 100, 100},
        {"exactly a piece", 65536, 65536},
        {"several pieces and a part", 3 * 65536 + 17, 3 * 65536 + 17},
        {"the largest", kMostReplayBytes, kMostReplayBytes},
        {"one byte too large", kMostReplayBytes + 1, kMostReplayBytes + 1},
        {"far too large", kMostReplayBytes + 200000, kMostReplayBytes + 1},
    };
    for (const Case& c : cases) {
        const std::string path = (folder.path() / "run.txt").string();
        const std::string written = Numbered(c.size);
        std::ofstream(path, std::ios::binary) << written;
        std::string why;
        const std::optional<std::string> text = ReadReplayText(path.c_str(), &why);
        ASSERT_TRUE(text.has_value()) << c.name << ": " << why;
        EXPECT_EQ(text->size(), c.read) << c.name;
        EXPECT_TRUE(*text == written.substr(0, c.read)) << c.name << ": other bytes";
    }
}

TEST(ReplayText, AFileThatIsNotThereIsNamedWithTheReason) {
    const TempFolder folder("replay-text-");
    const std::string path = (folder.path() / "gone.txt").string();
    std::string why;
    EXPECT_FALSE(ReadReplayText(path.c_str(), &why).has_value());
    EXPECT_EQ(why, "cannot read " + path + ": No such file or directory");
}

}  // namespace
