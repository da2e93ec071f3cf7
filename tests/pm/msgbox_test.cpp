// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The message box: recorded always; answered at once when nobody could see
// it; otherwise a modal box with the buttons its style asks for, shown over
// the frame or, before there is one, on its own.
#include <ostream>
#include <string>

#include "dialog_fixture.h"

namespace pmtest {
namespace {

// Drives WinMessageBox in a headless session and checks what it returns and what it shows.
// WinMessageBox does not return until the box is answered, so a test that wants a visible box
// installs a script beforehand. The script's lambda runs inside the modal loop, inspects the
// active box, copies what it sees into locals and presses a key to end it. The checks after the
// call then judge those locals, the returned id and the state left behind.
constexpr ULONG kAbortStyle = MB_MOVEABLE | MB_CUACRITICAL | MB_CANCEL;  // 0x4046

// Red pixels of a strong, pure red: the critical icon's disc.
int RedPixels(const pm::Image& image) {
    int red = 0;
    for (uint32_t pixel : image.pixels) {
        const uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        // The condition is added as 0 or 1. Pure red 0xFF0000 counts, 0xC00000 just fails the
        // strict bound, and white fails on green although its red is 0xFF.
        red += r > 0xC0 && g < 0x40 && b < 0x40;
    }
    return red;
}

TEST_F(Session, WithNobodyToAnswerTheBoxIsRecordedAndCancelledAtOnce) {
    const std::size_t before = pm::headless::MessageBoxes().size();
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "No display: none", "Error Msg", 1001,
                            kAbortStyle),
              ULONG(MBID_CANCEL));
    ASSERT_EQ(pm::headless::MessageBoxes().size(), before + 1);
    const pm::headless::MessageBoxRecord& box = pm::headless::MessageBoxes().back();
    EXPECT_EQ(box.caption, "Error Msg");
    EXPECT_EQ(box.text, "No display: none");
    EXPECT_EQ(box.style, kAbortStyle);
    EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), 0u) << "no window was made";
}

TEST_F(Session, BeforeAnyFrameTheBoxIsShownOnItsOwn) {
    Script script;
    pm::Image seen;
    HWND box = 0;
    // The position starts off the screen, so the checks for at least 0 fail if the script never
    // runs.
    POINTL at{-1, -1};
    script.Then([&] {
        box = pm::headless::ActiveModal();
        at = POINTL{0, 0};
        WinMapWindowPoints(box, HWND_DESKTOP, &at, 1);
        // The picture has to be taken before the key press, because Enter ends the box.
        seen = pm::headless::Screenshot();
        pm::headless::PressKey(VK_NEWLINE);
    });
    script.Install();
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "The window could not be made", "Error Msg",
                            1001, kAbortStyle),
              ULONG(MBID_CANCEL));
    ASSERT_NE(box, 0u);
    EXPECT_EQ(pm::headless::DialogResourceId(box), 0u);
    EXPECT_GT(RedPixels(seen), 200) << "the critical icon shows";
    EXPECT_GE(at.x, 0) << "on the screen";
    EXPECT_GE(at.y, 0);
    EXPECT_FALSE(WinIsWindow(hab_, box));
}

// One row of the table below: a style, the buttons it should give, the key pressed and the id
// expected back.
struct BoxCase {
    const char* what;
    ULONG style;
    bool hasOk, hasCancel;
    USHORT key;
    ULONG result;
};
// GoogleTest prints a parameter through this operator, so a failure shows the row's description
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const BoxCase& c) { return out << c.what; }

class MessageBoxTest : public FrameTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxTest, OffersTheButtonsOfItsStyle) {
    const BoxCase& c = GetParam();
    // Both start values would fail the later checks if the lambda never ran: true fails
    // EXPECT_FALSE, and -1 is neither above 200 nor equal to 0.
    bool frameEnabled = true;
    int red = -1;
    script_.Then([&] {
        const HWND box = pm::headless::ActiveModal();
        const HWND ok = WinWindowFromID(box, DID_OK);
        const HWND cancel = WinWindowFromID(box, DID_CANCEL);
        EXPECT_EQ(ok != 0, c.hasOk);
        EXPECT_EQ(cancel != 0, c.hasCancel);
        if (ok) {
            EXPECT_EQ(TextOf(ok), "OK");
        }
        if (cancel) {
            EXPECT_EQ(TextOf(cancel), "Cancel");
        }
        EXPECT_EQ(TextOf(box), "Caption") << "the caption heads the box";
        // This is read while the box is up, as the frame is enabled again once the call has
        // returned.
        frameEnabled = WinIsWindowEnabled(frame_);
        red = RedPixels(pm::headless::Screenshot());
        pm::headless::PressKey(c.key);
    });
    script_.Install();
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, frame_, "Something happened.", "Caption", 7, c.style),
              c.result);
    EXPECT_FALSE(frameEnabled);
    EXPECT_TRUE(WinIsWindowEnabled(frame_));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client_);
    if (c.style & MB_CUACRITICAL) {
        EXPECT_GT(red, 200);
    } else {
        EXPECT_EQ(red, 0);
    }
}

// Escape on a box with only OK yields MBID_OK, while with both buttons it yields MBID_CANCEL.
// Critical and plain styles both occur, so each branch of the red pixel check is used.
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxTest,
    ::testing::Values(
        BoxCase{"the error box: Enter", kAbortStyle, false, true, VK_NEWLINE, MBID_CANCEL},
        BoxCase{"the error box: Escape", kAbortStyle, false, true, VK_ESC, MBID_CANCEL},
        BoxCase{"OK: Enter", MB_OK, true, false, VK_NEWLINE, MBID_OK},
        BoxCase{"OK: Escape gives its only answer", MB_OK, true, false, VK_ESC, MBID_OK},
        BoxCase{"OK and Cancel: Enter is OK", MB_OKCANCEL, true, true, VK_NEWLINE, MBID_OK},
        BoxCase{"OK and Cancel: Escape", MB_OKCANCEL | MB_CUACRITICAL, true, true, VK_ESC,
                MBID_CANCEL}));

TEST_F(FrameTest, ALongMessageWrapsInABoxInsideTheFrame) {
    std::string text;
    // This gives 270 characters: ten words of six and thirty of seven, counting the spaces.
    for (int i = 0; i < 40; ++i) text += "word" + std::to_string(i) + " ";
    RECTL rect{};
    POINTL at{};
    script_.Then([&] {
        const HWND box = pm::headless::ActiveModal();
        WinQueryWindowRect(box, &rect);
        // Maps the box's own lower-left corner, (0, 0), into frame coordinates. Adding the box's
        // width and height to it later gives the upper-right corner.
        WinMapWindowPoints(box, frame_, &at, 1);
        pm::headless::PressKey(VK_ESC);
    });
    script_.Install();
    WinMessageBox(HWND_DESKTOP, frame_, text.c_str(), "Error Msg", 1001, kAbortStyle);
    EXPECT_GE(at.x, 0);
    EXPECT_GE(at.y, 0);
    EXPECT_LE(at.x + rect.xRight, kFrameCx);
    EXPECT_LE(at.y + rect.yTop, kFrameCy);
    EXPECT_GT(rect.yTop, 3 * 13) << "the text takes several lines";
}

}  // namespace
}  // namespace pmtest
