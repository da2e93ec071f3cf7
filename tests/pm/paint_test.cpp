// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Invalid areas, the paint's clip, and what the compositor hands the display.
#include "pm_fixture.h"
#include "recording_display.h"

namespace {

using pmtest::Rec;
using pmtest::RgbAt;

// Checks painting from both ends. The Paint tests read windows back through screenshots, counting
// rows from the bottom, while the Compositor tests put a RecordingDisplay in place and read the
// rectangles presented to it, counting rows from the top. Paint messages come only when a loop
// runs or WinUpdateWindow is called, so tests change something, run Drain or Run, and then look.
// Where Drain precedes the painter's installation, the first paint of a new window stays out of
// the painter's list.
constexpr uint32_t kBlue = 0x0000FF, kRed = 0xFF0000, kGreen = 0x00FF00;

// Draws outside WM_PAINT, so the window need not be invalid and the fill is not limited to an
// invalid area.
void FillWhole(HWND hwnd, LONG colour) {
    const HPS hps = WinGetPS(hwnd);
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    WinFillRect(hps, &r, colour);
    WinReleasePS(hps);
}

// Every window paints its whole self red, whatever the invalid area, and
// notes the area it was given.
struct PaintsRed {
    // Gains one entry for each WM_PAINT, so its order is the order in which windows were painted.
    std::vector<std::pair<HWND, RECTL>> painted;
    MRESULT operator()(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
        if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
        RECTL area;
        // The begin and end pair also validates the window. Without it WM_PAINT would keep coming
        // and Drain would never find the queue idle.
        const HPS hps = WinBeginPaint(hwnd, 0, &area);
        painted.emplace_back(hwnd, area);
        // Reaches far beyond the 60 by 40 windows on every side, so only the clip can keep the red
        // within bounds.
        RECTL whole{-100, -100, 1000, 1000};
        WinFillRect(hps, &whole, CLR_RED);
        WinEndPaint(hps);
        return 0;
    }
};

// RECTL is a plain C structure without an equality operator, so the four edges are compared one by
// one.
bool SameRect(const RECTL& a, const RECTL& b) {
    return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}

class Paint : public pmtest::Session {};

TEST_F(Paint, APaintChangesOnlyTheInvalidArea) {
    const HWND w = TopLevel(0, 0, 60, 40);
    Drain();
    FillWhole(w, CLR_BLUE);
    // std::function copies the lambda it holds. The shared pointer makes that copy write to the
    // same list the test reads, and keeps the painter alive until the reply is reset in TearDown.
    auto painter = std::make_shared<PaintsRed>();
    Rec().reply = [painter](HWND h, ULONG m, MPARAM a, MPARAM b) { return (*painter)(h, m, a, b); };
    const RECTL invalid{10, 5, 20, 15};
    WinInvalidateRect(w, &invalid, FALSE);
    Drain();
    ASSERT_EQ(painter->painted.size(), 1u);
    EXPECT_TRUE(SameRect(painter->painted[0].second, invalid));
    const pm::Image shot = pm::headless::Screenshot();
    // With this window alone the picture is exactly as wide as the window, so window coordinates
    // can be used as picture coordinates.
    ASSERT_EQ(shot.width, 60);
    // The right and top edges are exclusive. For {10, 5, 20, 15} the corner pixels (10, 5) and
    // (19, 14) turn red, while column 20 and row 15 stay blue.
    const struct {
        int x, y;
        uint32_t rgb;
    } probes[] = {{10, 5, kRed},   {19, 14, kRed},  {9, 5, kBlue},
                  {20, 14, kBlue}, {10, 15, kBlue}, {10, 4, kBlue}};
    for (const auto& p : probes) EXPECT_EQ(RgbAt(shot, p.x, p.y), p.rgb) << p.x << "," << p.y;
}

TEST_F(Paint, InvalidAreasAddUpToTheirBoundingBoxAndOnePaintValidates) {
    const HWND w = TopLevel(0, 0, 60, 40);
    Drain();
    auto painter = std::make_shared<PaintsRed>();
    Rec().reply = [painter](HWND h, ULONG m, MPARAM a, MPARAM b) { return (*painter)(h, m, a, b); };
    const RECTL a{1, 1, 5, 5}, b{30, 20, 40, 30};
    WinInvalidateRect(w, &a, FALSE);
    WinInvalidateRect(w, &b, FALSE);
    Drain();
    ASSERT_EQ(painter->painted.size(), 1u);
    // The lowest left and bottom are 1 and 1, the highest right and top are 40 and 30. The gap
    // between the two areas is therefore painted too.
    EXPECT_TRUE(SameRect(painter->painted[0].second, RECTL{1, 1, 40, 30}));
    // A region of 0 stands for the whole window. The count of two below also shows that the first
    // paint left nothing invalid.
    WinInvalidateRegion(w, 0, FALSE);
    Drain();
    ASSERT_EQ(painter->painted.size(), 2u);
    EXPECT_TRUE(SameRect(painter->painted[1].second, RECTL{0, 0, 60, 40}));
}

TEST_F(Paint, ParentsPaintFirstAndRepaintTheChildrenTheyCovered) {
    const HWND parent = TopLevel(0, 0, 60, 40);
    const HWND child = Child(parent, 10, 10, 20, 20);
    const HWND untouched = Child(parent, 40, 0, 10, 10);
    auto painter = std::make_shared<PaintsRed>();
    Rec().reply = [painter](HWND h, ULONG m, MPARAM a, MPARAM b) { return (*painter)(h, m, a, b); };
    Drain();
    // The painter was installed before this first Drain, so the initial paints of all three
    // windows are in the list.
    ASSERT_EQ(painter->painted.size(), 3u);
    EXPECT_EQ(painter->painted[0].first, parent);
    painter->painted.clear();
    // The child covers (10, 10) to (30, 30) of the parent, so the overlap is (10, 10) to (15, 15),
    // which is {0, 0, 5, 5} in the child's own coordinates. The other child starts at column 40
    // and is missed.
    const RECTL overParent{5, 5, 15, 15};
    WinInvalidateRect(parent, &overParent, FALSE);
    Drain();
    ASSERT_EQ(painter->painted.size(), 2u);
    EXPECT_EQ(painter->painted[0].first, parent);
    EXPECT_EQ(painter->painted[1].first, child);
    EXPECT_TRUE(SameRect(painter->painted[1].second, RECTL{0, 0, 5, 5}));
    // Only the painter's list was cleared, not the recorder's log, so the one paint counted here
    // is the initial one.
    EXPECT_EQ(Rec().Count(untouched, WM_PAINT), 1u);
}

TEST_F(Paint, UpdateWindowPaintsBeforeItReturns) {
    const HWND w = TopLevel(0, 0, 10, 10);
    Drain();
    WinInvalidateRect(w, nullptr, FALSE);
    WinUpdateWindow(w);
    // The first of the two paints came from Drain, the second from WinUpdateWindow without any
    // loop running.
    EXPECT_EQ(Rec().Count(w, WM_PAINT), 2u);
    Drain();
    EXPECT_EQ(Rec().Count(w, WM_PAINT), 2u) << "nothing is left to paint";
}

TEST_F(Paint, HiddenWindowsAreNotPaintedUntilShown) {
    // The style is 0, without WS_VISIBLE, so the window starts hidden.
    const HWND w = WinCreateWindow(HWND_DESKTOP, pmtest::kRecording, "", 0, 0, 0, 10, 10, 0,
                                   HWND_TOP, 0, nullptr, nullptr);
    WinInvalidateRect(w, nullptr, FALSE);
    Drain();
    EXPECT_EQ(Rec().Count(w, WM_PAINT), 0u);
    WinShowWindow(w, TRUE);
    Drain();
    EXPECT_EQ(Rec().Count(w, WM_PAINT), 1u);
}

TEST_F(Paint, DrawingOutsidePaintIsClippedToTheWindowAndItsAncestors) {
    const HWND top = TopLevel(0, 0, 100, 100);
    const HWND parent = Child(top, 0, 0, 50, 50);
    // The child spans 40 to 60 in both directions but its parent ends at 50, so only pixels 40 to
    // 49 may turn green. (55, 55) lies in the child yet outside the parent.
    const HWND child = Child(parent, 40, 40, 20, 20);
    Drain();
    FillWhole(top, CLR_BLUE);
    FillWhole(child, CLR_GREEN);
    const pm::Image shot = pm::headless::Screenshot();
    EXPECT_EQ(RgbAt(shot, 40, 40), kGreen);
    EXPECT_EQ(RgbAt(shot, 49, 49), kGreen);
    EXPECT_EQ(RgbAt(shot, 50, 49), kBlue) << "outside the parent";
    EXPECT_EQ(RgbAt(shot, 55, 55), kBlue);
    EXPECT_EQ(RgbAt(shot, 39, 45), kBlue);
}

class Compositor : public pmtest::Session {
protected:
    // Session::SetUp calls this before WinInitialize. The log is a member of the fixture, so tests
    // can read it after handing the display over, and it outlasts the session ended in TearDown.
    void ChooseDisplay() override {
        pm::UseDisplay(std::make_unique<pmtest::RecordingDisplay>(&display_));
    }

    // Runs the loop until the display would wait (which ends it here).
    void Run() {
        QMSG msg;
        while (WinGetMsg(hab_, &msg, 0, 0, 0)) WinDispatchMsg(hab_, &msg);
    }

    // Returns the client, not the frame, since that is what tests draw on. The frame is created
    // without a size and gets its place, size and activation from WinSetWindowPos.
    HWND Frame(LONG x, LONG y, LONG cx, LONG cy) {
        ULONG flags = FCF_TITLEBAR;
        HWND client = 0;
        const HWND frame =
            WinCreateStdWindow(HWND_DESKTOP, 0, &flags, pmtest::kRecording, "", 0, 0, 1, &client);
        WinSetWindowPos(frame, HWND_TOP, x, y, cx, cy,
                        SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
        return client;
    }

    // Screen rows run downwards, so top is the smaller number here, the reverse of RECTL.
    static bool Is(const pm::ScreenRect& r, int left, int top, int right, int bottom) {
        return r.left == left && r.top == top && r.right == right && r.bottom == bottom;
    }

    pmtest::DisplayLog display_;
};

TEST_F(Compositor, PresentsOnlyWhatChangedAndNothingWhenNothingDid) {
    const HWND client = Frame(20, 10, 100, 80);
    Run();
    ASSERT_FALSE(display_.presented.empty());
    EXPECT_TRUE(Is(display_.presented.front(), 0, 0, 100, 80));
    display_.presented.clear();
    Run();
    EXPECT_TRUE(display_.presented.empty());
    const HPS hps = WinGetPS(client);
    const RECTL dot{10, 10, 13, 12};
    WinFillRect(hps, &dot, CLR_RED);
    WinReleasePS(hps);
    Run();
    ASSERT_EQ(display_.presented.size(), 1u);
    // Rows count from the top of the frame: 80 - 12 = 68.
    EXPECT_TRUE(Is(display_.presented[0], 10, 68, 13, 70));
    EXPECT_EQ(display_.screen.at(10, 68) & 0xFFFFFF, kRed);
}

TEST_F(Compositor, WindowsAboveTheFrameShowAtTheirDesktopPlace) {
    Frame(20, 10, 100, 80);
    Run();
    // A dialog at desktop (50, 30): frame pixels (30, 20) up to (50, 35).
    const HWND dialog = TopLevel(50, 30, 20, 15);
    Run();
    FillWhole(dialog, CLR_BLUE);
    // Cleared after the fill but before Run: the one rectangle expected below shows that drawing
    // reaches the display when the loop runs, not when the fill is made.
    display_.presented.clear();
    Run();
    ASSERT_EQ(display_.presented.size(), 1u);
    // Rows 45 to 60, exclusive. The pixel (30, 45) is thus the dialog's upper-left corner, and
    // (29, 45) lies just outside it.
    EXPECT_TRUE(Is(display_.presented[0], 30, 80 - 35, 50, 80 - 20));
    EXPECT_EQ(display_.screen.at(30, 45) & 0xFFFFFF, kBlue);
    EXPECT_EQ(display_.screen.at(29, 45) & 0xFFFFFF, 0xCCCCCCu)
        << "the frame's own ground beside it";
    // Moved away, the old place shows the frame again.
    WinSetWindowPos(dialog, 0, 20, 10, 0, 0, SWP_MOVE);
    Run();
    EXPECT_EQ(display_.screen.at(30, 45) & 0xFFFFFF, 0xCCCCCCu);
    // Desktop (20, 10) is the frame's lower-left corner, which is column 0 of the last row, 79.
    EXPECT_EQ(display_.screen.at(0, 79) & 0xFFFFFF, kBlue);
    EXPECT_EQ(display_.shows, 1) << "the display's window still stands for the frame";
}

TEST_F(Compositor, WithoutAFrameTheTopmostWindowIsShownOnItsOwn) {
    const HWND box = TopLevel(300, 200, 120, 60);
    WinSetWindowText(box, "Error Msg");
    Run();
    EXPECT_EQ(display_.shows, 1);
    EXPECT_EQ(display_.title, "Error Msg");
    EXPECT_EQ(display_.width, 120);
    EXPECT_EQ(display_.height, 60);
    WinDestroyWindow(box);
    // Destroying the only window hides the display at once, without another turn of the loop.
    EXPECT_EQ(display_.hides, 1);
}

TEST_F(Compositor, ExposeBringsTheWholeScreenAgain) {
    Frame(0, 0, 50, 40);
    Run();
    display_.presented.clear();
    pm::DisplayEvent expose;
    expose.kind = pm::DisplayEvent::Expose;
    display_.events.push_back(expose);
    Run();
    // Nothing was drawn after the log was cleared, so this full-size rectangle comes from the
    // expose event alone.
    ASSERT_EQ(display_.presented.size(), 1u);
    EXPECT_TRUE(Is(display_.presented[0], 0, 0, 50, 40));
}

}  // namespace
