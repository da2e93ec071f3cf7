// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The frame's accelerator table: a matching key press reaches the client as
// a command, anything else as the key it is; an entry with key code 0 (the
// game's one entry) never fires.
#include <ostream>

#include "dialog_fixture.h"

namespace pmtest {
namespace {

struct AccelCase {
    const char* what;
    std::function<void()> press;
    USHORT command;  // 0: the key arrives as a key
};
std::ostream& operator<<(std::ostream& out, const AccelCase& c) { return out << c.what; }

class AccelTest : public FrameTest, public ::testing::WithParamInterface<AccelCase> {};

TEST_P(AccelTest, TurnsOnlyMatchingKeysIntoCommands) {
    GetParam().press();
    Drain();
    if (GetParam().command != 0) {
        EXPECT_EQ(
            Commands(),
            (std::vector<std::pair<USHORT, USHORT>>{{GetParam().command, CMDSRC_ACCELERATOR}}));
        EXPECT_EQ(Rec().Count(client_, WM_CHAR), 0u);
    } else {
        EXPECT_TRUE(Commands().empty());
        EXPECT_EQ(Rec().Count(client_, WM_CHAR), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AccelTest,
    ::testing::Values(
        AccelCase{"a virtual key of the table", [] { pm::headless::PressKey(VK_F1); }, 301},
        AccelCase{"a character of the table", [] { pm::headless::PressChar('q'); }, 103},
        AccelCase{"characters match either case", [] { pm::headless::PressChar('Q'); }, 103},
        // A character carries virtual key 0: it must not match the entry for key 0.
        AccelCase{"a character is no virtual key 0", [] { pm::headless::PressChar('a'); }, 0},
        AccelCase{"virtual key code 0 itself", [] { pm::headless::PressKey(0); }, 0},
        AccelCase{"a release fires nothing", [] { pm::headless::ReleaseKey(VK_F1); }, 0},
        AccelCase{"a key not in the table", [] { pm::headless::PressKey(VK_UP); }, 0}));

}  // namespace
}  // namespace pmtest
