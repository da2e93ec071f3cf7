// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Display input as window messages: keys to the focus, text one character
// at a time, the mouse to the capture or the window under it, and nothing
// to disabled windows.
#include "pm_fixture.h"
#include "recording_display.h"
#include "tests/support/display_events.h"

namespace {

using pmtest::Rec;

// Replaces the display with one whose input is a plain list. A test appends an event through Feed,
// the message loop turns it into window messages, and the recording windows log what reached them.
class Input : public pmtest::Session {
protected:
    void ChooseDisplay() override {
        // The display object is handed over, but it works on the fixture's display_, which is how
        // tests can still add events to it.
        pm::UseDisplay(std::make_unique<pmtest::RecordingDisplay>(&display_));
    }

    void SetUp() override {
        pmtest::Session::SetUp();
        ULONG flags = FCF_TITLEBAR;
        frame_ =
            WinCreateStdWindow(HWND_DESKTOP, 0, &flags, pmtest::kRecording, "", 0, 0, 1, &client_);
        // The frame's corner is at 100,50 on the desktop, while pointer events count from the
        // frame's own corner. Activating it gives the client the focus.
        WinSetWindowPos(frame_, HWND_TOP, 100, 50, 200, 150,
                        SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
        // Covers x 20 to 59 and y 30 to 49 of the client.
        button_ = Child(client_, 20, 30, 40, 20, 5);
        Run();
        // Drops the messages from creating and showing the windows, so that tests count only their
        // own.
        Rec().log.clear();
    }

    // The loop ends when WinGetMsg returns false, which here means that no input is left. It can
    // be run again after more events are added.
    void Run() {
        QMSG msg;
        while (WinGetMsg(hab_, &msg, 0, 0, 0)) WinDispatchMsg(hab_, &msg);
    }
    void Feed(pm::DisplayEvent e) {
        display_.events.push_back(e);
        Run();
    }
    // The log is not cleared between feeds, so counts add up over a test.
    std::vector<pmtest::Received> Got(ULONG msg) const {
        std::vector<pmtest::Received> out;
        for (const auto& r : Rec().log)
            if (r.msg == msg) out.push_back(r);
        return out;
    }

    pmtest::DisplayLog display_;
    HWND frame_ = 0, client_ = 0, button_ = 0;
};

TEST_F(Input, KeysGoToTheFocusWithFlagsRepeatScanCodeCharacterAndKey) {
    Feed(KeyEvent(KC_VIRTUALKEY | KC_SCANCODE | KC_KEYUP, VK_UP, 0, 0x48));
    const auto chars = Got(WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].hwnd, client_);
    EXPECT_EQ(SHORT1FROMMP(chars[0].mp1), KC_VIRTUALKEY | KC_SCANCODE | KC_KEYUP);
    EXPECT_EQ(CHAR3FROMMP(chars[0].mp1), 1) << "repeat count";
    EXPECT_EQ(CHAR4FROMMP(chars[0].mp1), 0x48);
    EXPECT_EQ(SHORT1FROMMP(chars[0].mp2), 0);
    EXPECT_EQ(SHORT2FROMMP(chars[0].mp2), VK_UP);
    // The client had the focus from activation. Moving it redirects the next key without any other
    // change.
    WinSetFocus(HWND_DESKTOP, button_);
    Feed(KeyEvent(KC_CHAR, 0, 'x', 0));
    ASSERT_EQ(Got(WM_CHAR).size(), 2u);
    EXPECT_EQ(Got(WM_CHAR)[1].hwnd, button_);
}

TEST_F(Input, TypedTextBecomesOneCharacterMessageEach) {
    pm::DisplayEvent text;
    text.kind = pm::DisplayEvent::Text;
    // Characters of one, two, three and four bytes. The last does not fit the 16-bit character
    // field and yields no message, so three arrive.
    text.text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € and an emoji beyond 16 bits
    Feed(text);
    const auto chars = Got(WM_CHAR);
    ASSERT_EQ(chars.size(), 3u);
    const USHORT expected[] = {'a', 0xE9, 0x20AC};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(SHORT1FROMMP(chars[i].mp1), KC_CHAR);
        EXPECT_EQ(SHORT1FROMMP(chars[i].mp2), expected[i]);
    }
}

TEST_F(Input, DisabledWindowsAndTheirChildrenTakeNoInput) {
    // With the focus on the button, the key is aimed at an enabled child of the disabled frame, as
    // is the click at 30,40.
    WinSetFocus(HWND_DESKTOP, button_);
    WinEnableWindow(frame_, FALSE);
    Feed(KeyEvent(KC_CHAR, 0, 'x', 0));
    Feed(PointerEvent(pm::DisplayEvent::MouseDown, 30, 40));
    EXPECT_TRUE(Got(WM_CHAR).empty());
    EXPECT_TRUE(Got(WM_BUTTON1DOWN).empty());
    WinEnableWindow(frame_, TRUE);
    Feed(KeyEvent(KC_CHAR, 0, 'x', 0));
    // One, not two: the key refused earlier was dropped, not kept until the frame was enabled.
    EXPECT_EQ(Got(WM_CHAR).size(), 1u);
}

TEST_F(Input, TheMouseGoesToTheDeepestWindowUnderItInItsCoordinates) {
    Feed(PointerEvent(pm::DisplayEvent::MouseDown, 25, 35));  // frame pixels: 5,5 into the button
    // A press alone does not capture the mouse, so the release goes to whatever lies under it.
    Feed(PointerEvent(pm::DisplayEvent::MouseUp, 10, 10));    // beside it: the client
    ASSERT_EQ(Got(WM_BUTTON1DOWN).size(), 1u);
    EXPECT_EQ(Got(WM_BUTTON1DOWN)[0].hwnd, button_);
    EXPECT_EQ(SHORT1FROMMP(Got(WM_BUTTON1DOWN)[0].mp1), 5);
    EXPECT_EQ(SHORT2FROMMP(Got(WM_BUTTON1DOWN)[0].mp1), 5);
    ASSERT_EQ(Got(WM_BUTTON1UP).size(), 1u);
    EXPECT_EQ(Got(WM_BUTTON1UP)[0].hwnd, client_);
}

TEST_F(Input, AWindowAboveTheFrameTakesClicksOnItAndACaptureTakesThemAll) {
    const HWND dialog = TopLevel(150, 100, 50, 40);  // frame pixels 50,50 to 100,90
    Feed(PointerEvent(pm::DisplayEvent::MouseDown, 60, 55));
    ASSERT_EQ(Got(WM_BUTTON1DOWN).size(), 1u);
    EXPECT_EQ(Got(WM_BUTTON1DOWN)[0].hwnd, dialog);
    EXPECT_EQ(SHORT1FROMMP(Got(WM_BUTTON1DOWN)[0].mp1), 10);
    WinSetCapture(HWND_DESKTOP, dialog);
    Feed(PointerEvent(pm::DisplayEvent::MouseMove, 5, 5));
    ASSERT_EQ(Got(WM_MOUSEMOVE).size(), 1u);
    EXPECT_EQ(Got(WM_MOUSEMOVE)[0].hwnd, dialog);
    // 5 - 50 = -45. The field is an unsigned 16-bit value, so it is cast back to a signed one.
    EXPECT_EQ(SHORT(SHORT1FROMMP(Got(WM_MOUSEMOVE)[0].mp1)), -45)
        << "outside it, in its coordinates";
    // Ends the capture, or the wheel event would go to the dialog as well.
    WinSetCapture(HWND_DESKTOP, 0);
    Feed(PointerEvent(pm::DisplayEvent::Wheel, 25, 35, -2));
    ASSERT_EQ(Got(WM_MOUSEWHEEL).size(), 1u);
    EXPECT_EQ(Got(WM_MOUSEWHEEL)[0].hwnd, button_);
    // For the wheel this half of mp1 holds the signed step count, not a position.
    EXPECT_EQ(SHORT(SHORT1FROMMP(Got(WM_MOUSEWHEEL)[0].mp1)), -2);
}

}  // namespace
