// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The close action while modal windows are open: each is cancelled as
// Escape would, topmost first, and the client hears WM_CLOSE only after the
// last modal loop has ended.
#include <set>

#include "pm/windows/close_flow.h"
#include "pm_fixture.h"

namespace {

using pmtest::Rec;

class Closing : public pmtest::Session {
protected:
    void SetUp() override {
        pmtest::Session::SetUp();
        frame_ = MakeFrame(&client_);
        Rec().reply = [this](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
            if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == DID_CANCEL) {
                dismissed_.insert(hwnd);
                cancelSource_ = SHORT1FROMMP(mp2);
                return 0;
            }
            // The client ends the program as the game does.
            if (msg == WM_CLOSE) {
                WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
                return 0;
            }
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        };
    }

    HWND MakeFrame(HWND* client) {
        ULONG flags = FCF_TITLEBAR;
        const HWND frame =
            WinCreateStdWindow(HWND_DESKTOP, 0, &flags, pmtest::kRecording, "", 0, 0, 1, client);
        WinSetWindowPos(frame, HWND_TOP, 0, 0, 200, 150, SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
        return frame;
    }

    // A modal loop as WinDlgBox runs it, until the window is dismissed.
    void RunModal(HWND dialog) {
        pm::EnterModal(dialog);
        QMSG msg;
        while (!dismissed_.count(dialog)) {
            if (!WinGetMsg(hab_, &msg, 0, 0, 0)) {
                WinPostMsg(0, WM_QUIT, MPVOID, MPVOID);
                break;
            }
            WinDispatchMsg(hab_, &msg);
        }
        pm::LeaveModal(dialog);
    }

    void RunMainLoop() {
        QMSG msg;
        while (WinGetMsg(hab_, &msg, 0, 0, 0)) WinDispatchMsg(hab_, &msg);
    }

    std::vector<HWND> CancelOrder() const {
        std::vector<HWND> order;
        for (const auto& r : Rec().log)
            if (r.msg == WM_COMMAND && SHORT1FROMMP(r.mp1) == DID_CANCEL) order.push_back(r.hwnd);
        return order;
    }

    HWND frame_ = 0, client_ = 0;
    std::set<HWND> dismissed_;
    USHORT cancelSource_ = 0xFFFF;
};

TEST_F(Closing, AnOpenDialogIsCancelledAndTheClientClosedWhenItsLoopHasEnded) {
    const HWND dialog = TopLevel(20, 20, 80, 60);
    pm::headless::SetIdleHandler([] {
        pm::headless::RequestClose();
        return false;
    });
    RunModal(dialog);
    EXPECT_EQ(CancelOrder(), (std::vector<HWND>{dialog}));
    EXPECT_EQ(cancelSource_, CMDSRC_OTHER);
    EXPECT_EQ(Rec().Count(client_, WM_CLOSE), 0u) << "not while a modal loop runs";
    EXPECT_TRUE(pm::ClosePending());
    // What the program does after the dialog must not wait: the pause is skipped.
    const ULONG before = WinGetCurrentTime(hab_);
    DosSleep(3000);
    EXPECT_EQ(WinGetCurrentTime(hab_), before);
    RunMainLoop();
    EXPECT_EQ(Rec().Count(client_, WM_CLOSE), 1u);
    EXPECT_FALSE(pm::ClosePending());
    DosSleep(3000);
    EXPECT_EQ(WinGetCurrentTime(hab_), before + 3000);
}

TEST_F(Closing, NestedDialogsAreCancelledTopmostFirstAndLaterOnesAtOnce) {
    const HWND outer = TopLevel(20, 20, 80, 60);
    const HWND inner = TopLevel(30, 30, 40, 30);
    pm::EnterModal(outer);
    pm::EnterModal(inner);
    EXPECT_EQ(pm::headless::ActiveModal(), inner);
    EXPECT_EQ(pm::ModalDepth(), 2);
    pm::headless::RequestClose();
    QMSG msg;
    pm::headless::SetIdleHandler([] { return true; });
    // One turn of a loop takes the close action in.
    WinPostMsg(0, WM_USER, MPVOID, MPVOID);
    WinGetMsg(hab_, &msg, 0, 0, 0);
    EXPECT_EQ(CancelOrder(), (std::vector<HWND>{inner, outer}));
    pm::LeaveModal(inner);
    pm::LeaveModal(outer);
    // A dialog opened while the close is pending is cancelled as it opens.
    const HWND late = TopLevel(40, 40, 20, 20);
    pm::EnterModal(late);
    EXPECT_EQ(CancelOrder().back(), late);
    pm::LeaveModal(late);
    EXPECT_EQ(pm::ModalDepth(), 0);
    pm::headless::SetIdleHandler(nullptr);
    RunMainLoop();
    EXPECT_EQ(Rec().Count(client_, WM_CLOSE), 1u);
}

TEST_F(Closing, WithoutDialogsTheClientOfTheFirstFrameStillThereIsClosed) {
    HWND secondClient = 0;
    MakeFrame(&secondClient);
    pm::headless::RequestClose();
    RunMainLoop();
    EXPECT_EQ(Rec().Count(client_, WM_CLOSE), 1u);
    EXPECT_EQ(Rec().Count(secondClient, WM_CLOSE), 0u);

    WinDestroyWindow(frame_);
    pm::headless::RequestClose();
    RunMainLoop();
    EXPECT_EQ(Rec().Count(secondClient, WM_CLOSE), 1u);
}

}  // namespace
