// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The last error as the program reads it: WinGetLastError, and the text in
// the error-information block behind its offset array.
#include <cstring>
#include <string>

#include "pm/core/errors.h"
#include "pm_fixture.h"

namespace {

// What AbortSkreel does with the block: the first signed 16-bit offset of
// the array at offaoffszMsg leads to the text.
std::string TextOf(const ERRINFO* info) {
    const char* base = reinterpret_cast<const char*>(info);
    SHORT offset;
    std::memcpy(&offset, base + info->offaoffszMsg, sizeof offset);
    return std::string(base + offset);
}

class Errors : public pmtest::Session {};

TEST_F(Errors, TheBlockCarriesTheLastErrorText) {
    EXPECT_EQ(WinCreateWindow(HWND_DESKTOP, "Nowhere", "", 0, 0, 0, 1, 1, 0, HWND_TOP, 0, nullptr,
                              nullptr),
              0u);
    ERRINFO* info = WinGetErrorInfo(hab_);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->cbFixedErrInfo, sizeof(ERRINFO));
    EXPECT_EQ(info->idError, pm::kErrNoClass);
    EXPECT_GE(info->offaoffszMsg, sizeof(ERRINFO));
    EXPECT_EQ(TextOf(info), "No window class Nowhere");
    EXPECT_TRUE(WinFreeErrorInfo(info));
}

TEST_F(Errors, NothingRecordedGivesNoBlock) {
    pm::ClearError();
    EXPECT_EQ(WinGetErrorInfo(hab_), nullptr);
    EXPECT_FALSE(WinFreeErrorInfo(nullptr));
}

TEST_F(Errors, LastErrorIsTakenOnceAndTheNewestWins) {
    pm::SetError(pm::kErrBadResource, "first");
    pm::SetError(pm::kErrDisplay, "second");
    ERRINFO* info = WinGetErrorInfo(hab_);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(TextOf(info), "second");
    WinFreeErrorInfo(info);
    EXPECT_EQ(WinGetLastError(hab_), pm::kErrDisplay);
    EXPECT_EQ(WinGetLastError(hab_), 0u);
    EXPECT_EQ(WinGetErrorInfo(hab_), nullptr);
}

TEST_F(Errors, LongTextsStayWithinTheOffsetsReachAndWholeCharacters) {
    std::string longText;
    while (longText.size() < 40000) longText += "\xC3\xA9";  // é, two bytes each
    pm::SetError(pm::kErrBadResource, longText);
    ERRINFO* info = WinGetErrorInfo(hab_);
    ASSERT_NE(info, nullptr);
    const std::string text = TextOf(info);
    EXPECT_GT(text.size(), 100u);
    EXPECT_EQ(text.size() % 2, 0u) << "no character cut in half";
    EXPECT_EQ(longText.compare(0, text.size(), text), 0);
    WinFreeErrorInfo(info);
}

// With no display chosen there is none: the programs that open windows
// choose the real one themselves. The display's own reason is the error's.
TEST(NoDisplay, InitializationFailsWithTheReason) {
    pm::UseDisplay(nullptr);
    EXPECT_EQ(WinInitialize(0), 0u);
    ERRINFO* info = WinGetErrorInfo(0);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->idError, pm::kErrNoDisplay);
    EXPECT_EQ(TextOf(info), "No display: no display was chosen: this program opens no window");
    WinFreeErrorInfo(info);
    EXPECT_EQ(WinCreateMsgQueue(0, 0), 0u);
    QMSG msg;
    EXPECT_FALSE(WinGetMsg(0, &msg, 0, 0, 0)) << "without a queue the loop ends at once";
    pm::headless::Use();
}

}  // namespace
