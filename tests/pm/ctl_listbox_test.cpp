// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The list box of the High Scores dialog: filled in insertion order, read
// back, scrolled by keys and wheel, with a scroll bar only when needed.
#include <string>
#include <vector>

#include "dialog_fixture.h"

namespace pmtest {
namespace {

std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}

MRESULT FillProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        WinSendDlgItemMsg(dlg, kListId, LM_DELETEALL, MPVOID, MPVOID);
        for (const std::string& line : Lines())
            WinSendDlgItemMsg(dlg, kListId, LM_INSERTITEM, MPFROMSHORT(LIT_END),
                              MPFROMP(line.c_str()));
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

class ListBoxTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Lines().clear();
    }

    void Run() {
        script_.Then([] { pm::headless::PressKey(VK_ESC); });
        script_.Install();
        EXPECT_EQ(WinDlgBox(HWND_DESKTOP, client_, FillProc, 0, kListDialog, nullptr),
                  ULONG(DID_CANCEL));
    }

    HWND List() const { return Item(kListId); }
    MRESULT Send(ULONG msg, MPARAM mp1 = MPVOID, MPARAM mp2 = MPVOID) const {
        return WinSendMsg(List(), msg, mp1, mp2);
    }
    LONG Top() const { return LONG(LONGFROMMR(Send(LM_QUERYTOPINDEX))); }

    std::string ItemText(int index, int room = 64) const {
        std::vector<char> buffer(std::size_t(room) + 1, '#');
        const ULONG length =
            LONGFROMMR(Send(LM_QUERYITEMTEXT, MPFROM2SHORT(index, room), MPFROMP(buffer.data())));
        EXPECT_EQ(std::string(buffer.data()).size(), length);
        return buffer.data();
    }

    // The list box's pixels on the screen, relative to its lower-left corner.
    uint32_t ScreenPixel(const pm::Image& screen, LONG x, LONG y) const {
        POINTL at{x, y};
        WinMapWindowPoints(List(), frame_, &at, 1);
        return RgbAt(screen, at.x, at.y);
    }
    RECTL Rect() const {
        RECTL r;
        WinQueryWindowRect(List(), &r);
        return r;
    }
    void WheelOverList(int lines) const {
        const RECTL r = Rect();
        POINTL centre{r.xRight / 2, r.yTop / 2};
        WinMapWindowPoints(List(), frame_, &centre, 1);
        pm::headless::Wheel(centre.x, centre.y, lines);
    }
};

TEST_F(ListBoxTest, KeepsItemsInInsertionOrderAndReadsThemBack) {
    Lines() = {"  5 Zed", " 12 Amy", "100 Bo \xC3\xA9"};
    script_.Then([&] {
        EXPECT_EQ(LONGFROMMR(Send(LM_QUERYITEMCOUNT)), 3u);
        EXPECT_EQ(ItemText(0), "  5 Zed");
        EXPECT_EQ(ItemText(1), " 12 Amy");
        EXPECT_EQ(ItemText(2), "100 Bo \xC3\xA9");
        // A buffer of 9 holds 8 bytes: the two-byte letter would be cut, so it goes.
        EXPECT_EQ(ItemText(2, 9), "100 Bo ");
        EXPECT_EQ(ItemText(3), "") << "past the end";
        EXPECT_EQ(LONGFROMMR(Send(LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("last"))), 3u);
        EXPECT_EQ(ItemText(3), "last");
        Send(LM_DELETEALL);
        EXPECT_EQ(LONGFROMMR(Send(LM_QUERYITEMCOUNT)), 0u);
    });
    Run();
}

TEST_F(ListBoxTest, ScrollsALongListWithKeysAndWheel) {
    for (int i = 0; i < 20; ++i) Lines().push_back(std::to_string(20 - i) + " Name");
    LONG last = 0;
    script_.Then([&] {
        WinSetFocus(HWND_DESKTOP, List());
        pm::headless::PressKey(VK_UP);  // already at the top
        pm::headless::PressKey(VK_DOWN);
    });
    script_.Then([&] {
        EXPECT_EQ(Top(), 1);
        pm::headless::PressKey(VK_END);
    });
    script_.Then([&] {
        last = Top();
        EXPECT_GT(last, 1);
        pm::headless::PressKey(VK_DOWN);  // the last line is in view already
        pm::headless::PressKey(VK_PAGEUP);
    });
    script_.Then([&] {
        EXPECT_EQ(Top(), last - (20 - last)) << "a page is the lines in view";
        pm::headless::PressKey(VK_HOME);
    });
    script_.Then([&] {
        EXPECT_EQ(Top(), 0);
        pm::headless::PressKey(VK_PAGEDOWN);
    });
    script_.Then([&] {
        EXPECT_EQ(Top(), 20 - last);
        WheelOverList(2);  // away from the user: up
    });
    script_.Then([&] {
        EXPECT_EQ(Top(), 20 - last - 2);
        WheelOverList(-100);
    });
    script_.Then([&] { EXPECT_EQ(Top(), last); });
    Run();
}

TEST_F(ListBoxTest, AShortListDoesNotScroll) {
    Lines() = {"1 a", "2 b", "3 c"};
    script_.Then([&] {
        WinSetFocus(HWND_DESKTOP, List());
        pm::headless::PressKey(VK_END);
        pm::headless::PressKey(VK_DOWN);
    });
    script_.Then([&] { EXPECT_EQ(Top(), 0); });
    Run();
}

TEST_F(ListBoxTest, ShowsAScrollBarOnlyWhenLinesAreOutOfView) {
    // The bar's track runs along the inside of the right edge, in the face
    // colour; without it that strip is the list's white.
    const auto stripColour = [&] {
        const RECTL r = Rect();
        return ScreenPixel(pm::headless::Screenshot(), r.xRight - 6, 6);
    };
    uint32_t shortList = 0;
    uint32_t longList = 0;
    script_.Then([&] { shortList = stripColour(); });
    script_.Then([&] {
        for (int i = 0; i < 20; ++i) Send(LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("line"));
        WinUpdateWindow(List());
    });
    script_.Then([&] { longList = stripColour(); });
    Lines() = {"1 a"};
    Run();
    EXPECT_EQ(shortList, 0xFFFFFFu);
    EXPECT_NE(longList, 0xFFFFFFu);
}

// Lines longer than the list end at its inside: at the scroll bar when it
// shows, at the border when not. The strip from there to the right edge
// looks the same as with short lines.
TEST_F(ListBoxTest, LongLinesAreCutAtTheBarOrTheBorder) {
    for (const int count : {1, 20}) {
        SCOPED_TRACE(count);
        std::vector<std::vector<uint32_t>> strips;
        for (const std::size_t length : {1, 40}) {
            std::vector<uint32_t> strip;
            script_.Then([&] {
                const RECTL r = Rect();
                const pm::Image screen = pm::headless::Screenshot();
                // The bar is 10 pixels wide inside the 2-pixel border.
                const LONG textEnd = r.xRight - 2 - (count > 1 ? 10 : 0);
                for (LONG y = 0; y < r.yTop; ++y)
                    for (LONG x = textEnd; x < r.xRight; ++x)
                        strip.push_back(ScreenPixel(screen, x, y));
            });
            Lines().assign(std::size_t(count), std::string(length, 'W'));
            Run();
            strips.push_back(strip);
        }
        ASSERT_FALSE(strips[0].empty());
        EXPECT_EQ(strips[0], strips[1]);
    }
}

TEST_F(ListBoxTest, DoesNotShowItsWindowText) {
    // The template's text ("Beginner") names the list; an empty list is blank.
    script_.Then([&] {
        const RECTL r = Rect();
        const pm::Image screen = pm::headless::Screenshot();
        for (LONG y = 3; y < r.yTop - 3; ++y)
            for (LONG x = 3; x < r.xRight - 3; ++x)
                ASSERT_EQ(ScreenPixel(screen, x, y), 0xFFFFFFu) << x << "," << y;
    });
    Run();
}

}  // namespace
}  // namespace pmtest
