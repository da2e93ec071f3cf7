// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Windows: creation inside WinCreateStdWindow, the frame's layout, window
// words, relatives, destruction and focus.
#include <cstring>

#include "pm/core/errors.h"
#include "pm/resource.h"
#include "pm/windows/frame.h"
#include "pm_fixture.h"
#include "recording_display.h"

namespace {

using pmtest::Rec;

// Checks how windows are made, placed, related, focused and destroyed, with a display that records
// what is asked of it and a window procedure that logs its messages. The fixture installs the
// display and attaches one resource module; tests then make a frame with GameFrame, or plain
// windows with TopLevel and Child, and read the outcome from handles, Rec().log, display_ and
// WinGetLastError. Rec().reply has to be set before the window it answers for is created, since
// WM_CREATE arrives inside the creating call. The log grows through a test, so a test that wants
// later messages alone clears it first.
const PmMenuItem kGameItems[] = {{MIS_TEXT, 0, 101, "~Restart", {}}};
const PmMenuItem kBar[] = {{MIS_SUBMENU, 0, 100, "~Game", kGameItems}};
// The menu and the accelerator table share the id 256 because WinCreateStdWindow takes a single
// resource id for whatever its frame flags ask for. GameFrame passes the same number.
const PmMenuTemplate kMenus[] = {{256, kBar}};
const PmAccelEntry kAccel[] = {{AF_VIRTUALKEY, 0, 101}};
const PmAccelTable kAccels[] = {{256, kAccel}};
const PmResourceModule kModule{{}, {}, kMenus, kAccels, {}};

// FCF_ICON stays out: kModule has no icon, and a flag whose resource is not found fails the whole
// creation.
constexpr ULONG kFrameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_ACCELTABLE;

class Windows : public pmtest::Session {
protected:
    // The display object is handed over, but the log it writes to stays in the fixture, so tests
    // can read the counts without reaching into the display.
    void ChooseDisplay() override {
        pm::UseDisplay(std::make_unique<pmtest::RecordingDisplay>(&display_));
    }
    void SetUp() override {
        pmtest::Session::SetUp();
        PmAttachResources(&kModule);
    }
    // The module stays attached while the session is torn down, and is then detached so that no
    // later test finds these resources by accident.
    void TearDown() override {
        pmtest::Session::TearDown();
        PmAttachResources(nullptr);
    }
    // Makes the frame hidden, with no size yet; a test shows it through WinSetWindowPos. The flags
    // go into a local because the call takes a pointer to them.
    HWND GameFrame(HWND* client) {
        ULONG flags = kFrameFlags;
        return WinCreateStdWindow(HWND_DESKTOP, 0, &flags, pmtest::kRecording, "", 0, 0, 256,
                                  client);
    }

    pmtest::DisplayLog display_;
};

TEST_F(Windows, ClientIsCreatedInsideWinCreateStdWindowAndFindsItsFrameAndMenu) {
    HWND client = 0;
    struct Seen {
        HWND hwnd = 0;
        // Starts at 1 so that the 0 expected below can only come from the WM_CREATE reply having
        // run.
        HWND clientSoFar = 1;
        HWND frame = 0;
        HWND menu = 0;
        MPARAM ctlData = nullptr;
    } seen;
    // This runs while WinCreateStdWindow has not yet returned, and captures client by reference to
    // see what the caller's variable holds at that moment.
    Rec().reply = [&](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
        if (msg == WM_CREATE) {
            seen = Seen{hwnd, client, WinQueryWindow(hwnd, QW_PARENT), 0, mp1};
            // Finding the menu here shows that the frame makes it before the client, so a client
            // may look it up in its own WM_CREATE.
            seen.menu = WinWindowFromID(seen.frame, FID_MENU);
        }
        // The default answer lets the creation go on; a nonzero reply to WM_CREATE would refuse
        // the window.
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    };
    const HWND frame = GameFrame(&client);
    ASSERT_NE(frame, 0u);
    EXPECT_EQ(seen.hwnd, client);
    EXPECT_EQ(seen.clientSoFar, 0u) << "the client handle is only filled in when the call returns";
    EXPECT_EQ(seen.frame, frame);
    EXPECT_NE(seen.menu, 0u);
    EXPECT_EQ(seen.ctlData, nullptr);
    // Nothing reaches the client before its WM_CREATE.
    ASSERT_FALSE(Rec().MessagesTo(client).empty());
    EXPECT_EQ(Rec().MessagesTo(client).front(), ULONG(WM_CREATE));
    EXPECT_EQ(WinQueryWindowUShort(client, QWS_ID), FID_CLIENT);
    EXPECT_EQ(pm::FrameOf(client), frame);
    EXPECT_EQ(pm::FrameAccelTable(frame), 256u);
    EXPECT_EQ(display_.shows, 0) << "the frame is created hidden";
}

TEST_F(Windows, PlacingTheFrameLaysOutMenuAndClientShowsItAndFocusesTheClient) {
    HWND client = 0;
    const HWND frame = GameFrame(&client);
    WinSetWindowText(frame, "pmSkreel");
    ASSERT_TRUE(WinSetWindowPos(frame, HWND_TOP, 20, 10, 593, 456,
                                SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE));
    // The menu bar takes 20 of the frame's 456 pixels of height, which leaves the client 456 - 20
    // = 436 and the full width of 593.
    RECTL rect;
    WinQueryWindowRect(client, &rect);
    EXPECT_EQ(rect.xRight, 593);
    EXPECT_EQ(rect.yTop, 436);
    // Coordinates count up from the bottom left, so the menu's own corner (0, 0) lies at y = 436
    // in the frame.
    POINTL corner{0, 0};
    WinMapWindowPoints(WinWindowFromID(frame, FID_MENU), frame, &corner, 1);
    EXPECT_EQ(corner.y, 436) << "the menu bar is the top 20 pixels";
    EXPECT_EQ(display_.shows, 1);
    EXPECT_EQ(display_.title, "pmSkreel");
    EXPECT_EQ(display_.width, 593);
    EXPECT_EQ(display_.height, 456);
    EXPECT_EQ(display_.x, 20);
    EXPECT_EQ(display_.y, 10);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client);
    // A new title reaches a window already on screen without showing it a second time, so shows
    // stays at 1.
    WinSetWindowText(frame, "renamed");
    EXPECT_EQ(display_.title, "renamed");
    EXPECT_EQ(display_.shows, 1);
}

// The display's refusal has to travel back through WinSetWindowPos as FALSE with an error set, or
// a program would run on with nothing on screen.
TEST_F(Windows, AFrameTheDisplayCannotShowFailsItsPlacement) {
    HWND client = 0;
    const HWND frame = GameFrame(&client);
    display_.refuseShow = true;
    EXPECT_FALSE(
        WinSetWindowPos(frame, HWND_TOP, 20, 10, 593, 456, SWP_SIZE | SWP_MOVE | SWP_SHOW));
    EXPECT_EQ(WinGetLastError(hab_), pm::kErrDisplay);
}

// Asks for one kind of resource at a time under id 7, which kModule has for none of them.
TEST_F(Windows, MissingFrameResourcesFailTheCreationAndLeaveNoWindow) {
    const struct {
        const char* what;
        ULONG flags;
    } cases[] = {{"menu", FCF_MENU}, {"accelerator table", FCF_ACCELTABLE}, {"icon", FCF_ICON}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A value that is no real handle, so the 0 below proves that the failing call clears the
        // caller's variable.
        HWND client = 99;
        ULONG flags = c.flags;
        EXPECT_EQ(
            WinCreateStdWindow(HWND_DESKTOP, 0, &flags, pmtest::kRecording, "", 0, 0, 7, &client),
            0u);
        EXPECT_EQ(client, 0u);
        EXPECT_EQ(WinGetLastError(hab_), pm::kErrResourceNotFound);
        EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), 0u);
        // The empty log shows that the creation fails before the client gets even a WM_CREATE, so
        // a client has nothing to undo.
        EXPECT_TRUE(Rec().log.empty());
    }
}

TEST_F(Windows, ClassesRegisterOnceAndUnknownClassesCreateNothing) {
    EXPECT_FALSE(WinRegisterClass(hab_, pmtest::kRecording, pmtest::RecordingProc, 0, 4));
    EXPECT_EQ(WinGetLastError(hab_), pm::kErrClassExists);
    EXPECT_EQ(WinCreateWindow(HWND_DESKTOP, "NoSuchClass", "", 0, 0, 0, 1, 1, 0, HWND_TOP, 0,
                              nullptr, nullptr),
              0u);
    EXPECT_EQ(WinGetLastError(hab_), pm::kErrNoClass);
}

// A nonzero result from WM_CREATE refuses the window: the creating call returns 0 and the desktop
// keeps no trace of it.
TEST_F(Windows, AWindowThatRefusesItsCreationIsGone) {
    Rec().reply = [](HWND, ULONG msg, MPARAM, MPARAM) -> MRESULT {
        return MRESULT(msg == WM_CREATE);
    };
    EXPECT_EQ(TopLevel(0, 0, 5, 5), 0u);
    EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), 0u);
}

// The control data comes as mp1 and the presentation parameters as mp2, as the same addresses the
// caller passed. A hidden window made this way gets no other message.
TEST_F(Windows, CreateParametersArriveWithWmCreate) {
    int data = 0;
    PRESPARAMS pres{PP_NONE, PP_NONE, "8."};
    const HWND w = WinCreateWindow(HWND_DESKTOP, pmtest::kRecording, "", 0, 0, 0, 5, 5, 0, HWND_TOP,
                                   0, &data, &pres);
    ASSERT_EQ(Rec().log.size(), 1u);
    EXPECT_EQ(Rec().log[0].hwnd, w);
    EXPECT_EQ(Rec().log[0].mp1, &data);
    EXPECT_EQ(Rec().log[0].mp2, &pres);
}

// A value fits when its offset is not negative and offset plus size stays within the class bytes.
// With 8 bytes, a ULONG at 4 ends at 8 and fits, at 5 it would end at 9; a pointer needs all 8, so
// offset 1 is already too far.
TEST_F(Windows, WindowWordsHoldFullPointersWithinTheClassBytesOnly) {
    ASSERT_TRUE(WinRegisterClass(hab_, "FourBytes", pmtest::RecordingProc, 0, 4));
    const HWND eight = TopLevel(0, 0, 1, 1);
    const HWND four = WinCreateWindow(HWND_DESKTOP, "FourBytes", "", 0, 0, 0, 1, 1, 0, HWND_TOP, 0,
                                      nullptr, nullptr);
    // Both halves are set, so a pointer cut to 32 bits on its way would show.
    void* const wide = reinterpret_cast<void*>(uintptr_t(0x8765432112345678ull));
    ASSERT_TRUE(WinSetWindowPtr(eight, 0, wide));
    EXPECT_EQ(WinQueryWindowPtr(eight, 0), wide);
    const struct {
        HWND hwnd;
        LONG offset;
        bool pointer;
        bool fits;
    } cases[] = {
        {eight, 4, false, true}, {eight, 5, false, false}, {eight, 1, true, false},
        {four, 0, false, true},  {four, 0, true, false},   {eight, -7, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "offset " << c.offset << (c.pointer ? " pointer" : " ULONG"));
        // Reading the error also clears it, so a row that fits reports 0 and not the error of the
        // row before.
        WinGetLastError(hab_);
        const BOOL set = c.pointer ? WinSetWindowPtr(c.hwnd, c.offset, wide)
                                   : WinSetWindowULong(c.hwnd, c.offset, 7);
        EXPECT_EQ(set != FALSE, c.fits);
        EXPECT_EQ(WinGetLastError(hab_), c.fits ? 0u : pm::kErrInvalidParameter);
    }
    // The ULONG at offset 4 is the high half of the pointer at 0.
    EXPECT_EQ(WinQueryWindowULong(eight, 4), 7u);
    // Low half first in memory: 12345678 is untouched and the 7 replaces 87654321.
    EXPECT_EQ(uintptr_t(WinQueryWindowPtr(eight, 0)), uintptr_t(0x0000000712345678ull));
}

// A new child goes on top of its siblings, so b, made last, is QW_TOP, and QW_NEXT leads downwards
// from b to a.
TEST_F(Windows, StyleIdAndRelatives) {
    const HWND parent = TopLevel(0, 0, 50, 50);
    const HWND a = Child(parent, 0, 0, 10, 10, 11);
    const HWND b = Child(parent, 0, 0, 10, 10, 12);
    EXPECT_EQ(WinQueryWindowULong(a, QWL_STYLE) & WS_VISIBLE, WS_VISIBLE);
    EXPECT_EQ(WinQueryWindowUShort(b, QWS_ID), 12);
    EXPECT_EQ(WinWindowFromID(parent, 11), a);
    EXPECT_EQ(WinWindowFromID(parent, 13), 0u);
    EXPECT_EQ(WinQueryWindow(a, QW_PARENT), parent);
    EXPECT_EQ(WinQueryWindow(a, QW_OWNER), parent);
    EXPECT_EQ(WinQueryWindow(parent, QW_PARENT), HWND_DESKTOP);
    EXPECT_EQ(WinQueryWindow(parent, QW_TOP), b);
    EXPECT_EQ(WinQueryWindow(parent, QW_BOTTOM), a);
    EXPECT_EQ(WinQueryWindow(b, QW_NEXT), a);
    EXPECT_EQ(WinQueryWindow(a, QW_PREV), b);
}

// Puts a timer on the child and the focus on the grandchild, so that destroying the parent has to
// clean up state held at different depths of the tree.
TEST_F(Windows, DestroyingSendsWmDestroyParentFirstAndForgetsTheTree) {
    const HWND parent = TopLevel(0, 0, 50, 50);
    const HWND child = Child(parent, 0, 0, 10, 10);
    const HWND grandchild = Child(child, 0, 0, 5, 5);
    WinStartTimer(hab_, child, 1, 0);
    WinSetFocus(HWND_DESKTOP, grandchild);
    Rec().log.clear();
    ASSERT_TRUE(WinDestroyWindow(parent));
    std::vector<HWND> order;
    // Only WM_DESTROY is kept, as the windows may be sent other messages on the way, such as for
    // the lost focus.
    for (const auto& r : Rec().log)
        if (r.msg == WM_DESTROY) order.push_back(r.hwnd);
    EXPECT_EQ(order, (std::vector<HWND>{parent, child, grandchild}));
    EXPECT_FALSE(WinIsWindow(hab_, child));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), 0u);
    EXPECT_FALSE(WinStopTimer(hab_, child, 1)) << "the window's timers went with it";
}

TEST_F(Windows, DestroyingTheFrameHidesTheDisplayWindow) {
    HWND client = 0;
    const HWND frame = GameFrame(&client);
    WinSetWindowPos(frame, HWND_TOP, 20, 10, 100, 100, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    ASSERT_EQ(display_.hides, 0);
    WinDestroyWindow(frame);
    EXPECT_EQ(display_.hides, 1);
    EXPECT_FALSE(WinIsWindow(hab_, client));
}

// In both messages mp1 names the other window, and the low half of mp2 says whether the receiver
// gains the focus (TRUE) or loses it (FALSE).
TEST_F(Windows, FocusTellsTheLosingWindowFirstEachNamingTheOther) {
    const HWND top = TopLevel(0, 0, 50, 50);
    const HWND a = Child(top, 0, 0, 10, 10);
    const HWND b = Child(top, 10, 0, 10, 10);
    WinSetFocus(HWND_DESKTOP, a);
    // Drops the messages of the creations and of the first focus change, so the count of two below
    // covers the second change alone.
    Rec().log.clear();
    WinSetFocus(HWND_DESKTOP, b);
    ASSERT_EQ(Rec().log.size(), 2u);
    EXPECT_EQ(Rec().log[0].hwnd, a);
    EXPECT_EQ(HWNDFROMMP(Rec().log[0].mp1), b);
    EXPECT_EQ(SHORT1FROMMP(Rec().log[0].mp2), FALSE);
    EXPECT_EQ(Rec().log[1].hwnd, b);
    EXPECT_EQ(HWNDFROMMP(Rec().log[1].mp1), a);
    EXPECT_EQ(SHORT1FROMMP(Rec().log[1].mp2), TRUE);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), b);
}

TEST_F(Windows, TextIsCutOnACharacterBoundary) {
    const HWND w = TopLevel(0, 0, 1, 1);
    WinSetWindowText(w, "ab\xC3\xA9");  // "abé": the é is two bytes
    char buffer[8];
    // A size of 4 leaves 3 bytes beside the terminator. The third would be half of the é, so the
    // text stops at 2 bytes; with a size of 5 all 4 bytes fit.
    EXPECT_EQ(WinQueryWindowText(w, 4, buffer), 2);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(WinQueryWindowText(w, 5, buffer), 4);
    EXPECT_STREQ(buffer, "ab\xC3\xA9");
}

// Without an initialized session both registering and creating fail, and the client variable is
// cleared here too.
TEST_F(Windows, BeforeInitializationNothingCanBeMade) {
    WinTerminate(hab_);
    EXPECT_FALSE(WinRegisterClass(0, "Late", pmtest::RecordingProc, 0, 4));
    EXPECT_EQ(WinGetLastError(0), pm::kErrNotInitialized);
    ULONG flags = 0;
    HWND client = 5;
    EXPECT_EQ(WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "Late", "", 0, 0, 1, &client), 0u);
    EXPECT_EQ(client, 0u);
    // Tear-down still follows, so the fixture gets live handles in place of those WinTerminate
    // ended.
    hab_ = WinInitialize(0);
    hmq_ = WinCreateMsgQueue(hab_, 0);
}

}  // namespace
