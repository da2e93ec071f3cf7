// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The order in which the queue hands messages out, timers and the loop's end.
#include <csignal>
#include <limits>

#include "pm/core/errors.h"
#include "pm_fixture.h"

namespace {

using pmtest::Rec;

// Checks which message WinGetMsg hands out next and what makes it return false. Tests of a plain
// window start from PaintedWindow, so that the first paint does not disturb later counts, and take
// messages through Drain or directly. The IdleLoop tests run a program's loop on a frame instead,
// where the idle handler decides what happens once nothing is pending. Timers follow the headless
// clock and the queued ticks, which the tests move by hand, so the results do not depend on the
// machine's speed.
class Queue : public pmtest::Session {
protected:
    // A window with nothing left to paint.
    HWND PaintedWindow() {
        const HWND w = TopLevel(0, 0, 40, 30);
        Drain();
        // The log is cleared after Drain, as Drain itself delivers the first paint that must not
        // be counted.
        Rec().log.clear();
        return w;
    }

    std::vector<ULONG> Kinds(const std::vector<QMSG>& taken) {
        std::vector<ULONG> out;
        for (const QMSG& m : taken) out.push_back(m.msg);
        return out;
    }
};

TEST_F(Queue, SentMessagesRunAtOncePostedOnesInOrderWhenTheLoopTakesThem) {
    const HWND w = PaintedWindow();
    WinPostMsg(w, WM_USER + 1, MPVOID, MPVOID);
    WinPostMsg(w, WM_USER + 2, MPVOID, MPVOID);
    // A sent message calls the window procedure directly, so the third message is logged while the
    // two posted ones still wait.
    WinSendMsg(w, WM_USER + 3, MPVOID, MPVOID);
    EXPECT_EQ(Rec().MessagesTo(w), (std::vector<ULONG>{WM_USER + 3}));
    Drain();
    EXPECT_EQ(Rec().MessagesTo(w), (std::vector<ULONG>{WM_USER + 3, WM_USER + 1, WM_USER + 2}));
}

TEST_F(Queue, PostedBeforePaintBeforeTimer) {
    const HWND w = PaintedWindow();
    // The three are made ready in the reverse of the expected order, which shows that kind decides
    // and not arrival.
    WinStartTimer(hab_, w, 7, 100);
    pm::headless::AdvanceClock(100);  // the timer is due
    WinInvalidateRect(w, nullptr, FALSE);
    WinPostMsg(w, WM_USER, MPVOID, MPVOID);
    const std::vector<QMSG> taken = Drain();
    ASSERT_EQ(Kinds(taken), (std::vector<ULONG>{WM_USER, WM_PAINT, WM_TIMER}));
    EXPECT_EQ(SHORT1FROMMP(taken[2].mp1), 7);
    EXPECT_EQ(taken[2].hwnd, w);
}

TEST_F(Queue, QuitEndsTheLoopAfterWhatWasPostedBeforeIt) {
    const HWND w = PaintedWindow();
    WinPostMsg(w, WM_USER, MPVOID, MPVOID);
    WinPostMsg(w, WM_QUIT, MPVOID, MPVOID);
    WinPostMsg(w, WM_USER + 1, MPVOID, MPVOID);
    QMSG msg;
    ASSERT_TRUE(WinGetMsg(hab_, &msg, 0, 0, 0));
    EXPECT_EQ(msg.msg, ULONG(WM_USER));
    // WinGetMsg returns false for WM_QUIT but still fills in the message. The one posted after it
    // is not reached.
    EXPECT_FALSE(WinGetMsg(hab_, &msg, 0, 0, 0));
    EXPECT_EQ(msg.msg, ULONG(WM_QUIT));
}

TEST_F(Queue, NoQueueNoLoop) {
    WinDestroyMsgQueue(hmq_);
    QMSG msg;
    EXPECT_FALSE(WinGetMsg(hab_, &msg, 0, 0, 0));
    EXPECT_FALSE(WinPostMsg(0, WM_QUIT, MPVOID, MPVOID));
    // TearDown destroys hmq_, so it must name a live queue again.
    hmq_ = WinCreateMsgQueue(hab_, 0);
}

TEST_F(Queue, ATimerWithAPeriodTicksWhenDueOnTheDisplayClockOnceHoweverLate) {
    const HWND w = PaintedWindow();
    ASSERT_EQ(WinStartTimer(hab_, w, 3, 50), 3u);
    // One millisecond short of the period of 50, so nothing is due until the next step.
    pm::headless::AdvanceClock(49);
    Drain();
    EXPECT_EQ(Rec().Count(w, WM_TIMER), 0u);
    pm::headless::AdvanceClock(1);
    Drain();
    EXPECT_EQ(Rec().Count(w, WM_TIMER), 1u);
    pm::headless::AdvanceClock(1000);  // twenty periods late: still one tick
    Drain();
    EXPECT_EQ(Rec().Count(w, WM_TIMER), 2u);
    WinStopTimer(hab_, w, 3);
    pm::headless::AdvanceClock(1000);
    Drain();
    EXPECT_EQ(Rec().Count(w, WM_TIMER), 2u);
}

TEST_F(Queue, PeriodZeroTimerTicksOncePerQueuedTickAndTicksWithoutItAreDropped) {
    const HWND w = PaintedWindow();
    pm::headless::QueueTicks(2);  // no period-0 timer yet: dropped
    Drain();
    WinStartTimer(hab_, w, 1, 0);
    Drain();
    // The two ticks queued before the timer existed would show up here if they had been kept.
    EXPECT_EQ(Rec().Count(w, WM_TIMER), 0u);
    pm::headless::QueueTicks(3);
    Drain();
    EXPECT_EQ(Rec().Count(w, WM_TIMER), 3u);
    // Runs queued one after another add up, and input queued between them
    // keeps its place: the key arrives with the second tick and, being
    // input, is taken before that tick's timer message.
    WinSetFocus(HWND_DESKTOP, w);
    // Four ticks in three runs, 2 + 1 + 1, with the key after the first run. The first tick gives
    // WM_TIMER, the second brings WM_CHAR and then its own WM_TIMER, and the last two give one
    // each.
    pm::headless::QueueTicks(2);
    pm::headless::PressKey(VK_UP);
    pm::headless::QueueTicks(1);
    pm::headless::QueueTicks(1);
    const std::vector<ULONG> kinds = Kinds(Drain());
    EXPECT_EQ(kinds, (std::vector<ULONG>{WM_TIMER, WM_CHAR, WM_TIMER, WM_TIMER, WM_TIMER}));
}

TEST_F(Queue, ClockWrapsAndTimersKeepTheirPaceAcrossTheWrap) {
    // The clock stands 0x10 before the wrap, so a period of 0x20 falls due at 0x10 after it. A
    // plain comparison of now with the due time would find 0xFFFFFFF0 past 0x10 and tick at once.
    pm::headless::SetClock(0xFFFFFFF0u);
    const HWND w = PaintedWindow();
    WinStartTimer(hab_, w, 1, 0x20);
    pm::headless::AdvanceClock(0x1F);
    EXPECT_EQ(WinGetCurrentTime(hab_), 0x0Fu);
    Drain();
    EXPECT_EQ(Rec().Count(w, WM_TIMER), 0u);
    pm::headless::AdvanceClock(1);
    Drain();
    EXPECT_EQ(Rec().Count(w, WM_TIMER), 1u);
}

TEST_F(Queue, MessagesForADestroyedWindowAreDropped) {
    const HWND w = PaintedWindow();
    const HWND other = TopLevel(50, 0, 10, 10);
    WinPostMsg(w, WM_USER, MPVOID, MPVOID);
    WinPostMsg(other, WM_USER, MPVOID, MPVOID);
    // The message for this window is already queued when the window goes. WM_DESTROY still
    // arrives, because it is sent and not posted.
    WinDestroyWindow(w);
    Drain();
    EXPECT_EQ(Rec().MessagesTo(w), (std::vector<ULONG>{WM_DESTROY}));
    EXPECT_EQ(Rec().Count(other, WM_USER), 1u);
    EXPECT_EQ(WinSendMsg(w, WM_USER, MPVOID, MPVOID), nullptr);
    EXPECT_EQ(WinGetLastError(hab_), pm::kErrInvalidHandle);
}

TEST_F(Queue, DefaultCloseEndsTheLoop) {
    const HWND w = PaintedWindow();
    WinPostMsg(w, WM_CLOSE, MPVOID, MPVOID);
    QMSG msg;
    ASSERT_TRUE(WinGetMsg(hab_, &msg, 0, 0, 0));
    // No reply is set, so the default procedure handles WM_CLOSE and posts the WM_QUIT that ends
    // the loop below.
    WinDispatchMsg(hab_, &msg);
    EXPECT_FALSE(WinGetMsg(hab_, &msg, 0, 0, 0));
}

class IdleLoop : public pmtest::Session {
protected:
    // Returns the frame and stores its client in client_, where the tests look for keys and the
    // close. Activation matters because key input goes to the active window's focus.
    HWND MakeFrame() {
        ULONG flags = FCF_TITLEBAR;
        const HWND frame =
            WinCreateStdWindow(HWND_DESKTOP, 0, &flags, pmtest::kRecording, "", 0, 0, 1, &client_);
        WinSetWindowPos(frame, HWND_TOP, 0, 0, 100, 80,
                        SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
        return frame;
    }

    // Runs the program's loop to its end; how many messages it took.
    int RunLoop() {
        // WM_QUIT is not counted, since WinGetMsg returns false for it.
        int taken = 0;
        QMSG msg;
        while (WinGetMsg(hab_, &msg, 0, 0, 0)) {
            ++taken;
            WinDispatchMsg(hab_, &msg);
        }
        return taken;
    }

    HWND client_ = 0;
};

TEST_F(IdleLoop, HandlerRunsWheneverNothingIsPendingAndItsInputIsDelivered) {
    MakeFrame();
    int calls = 0;
    // True asks the loop to look at the queue again. The first call supplies a key and the second
    // posts the quit, so a count of exactly two shows that the handler was not asked again after
    // it.
    pm::headless::SetIdleHandler([&] {
        ++calls;
        if (calls == 1) pm::headless::PressKey(VK_UP);
        if (calls == 2) WinPostMsg(client_, WM_QUIT, MPVOID, MPVOID);
        return true;
    });
    RunLoop();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Rec().Count(client_, WM_CHAR), 1u);
}

TEST_F(IdleLoop, NoMoreInputClosesTheFrameOnceThenEndsTheLoop) {
    MakeFrame();
    // A client that ignores the close: the loop must end all the same.
    Rec().reply = [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
        return msg == WM_CLOSE ? MRESULT(0) : WinDefWindowProc(hwnd, msg, mp1, mp2);
    };
    // False means that no more input will come, which brings on the close. With the close ignored,
    // no WM_QUIT is posted by the default procedure.
    pm::headless::SetIdleHandler([] { return false; });
    RunLoop();
    EXPECT_EQ(Rec().Count(client_, WM_CLOSE), 1u);
}

TEST_F(IdleLoop, WithoutAHandlerTheFrameIsClosedAndItsDefaultEndsTheLoop) {
    MakeFrame();
    RunLoop();
    EXPECT_EQ(Rec().Count(client_, WM_CLOSE), 1u);
}

TEST_F(IdleLoop, InterruptSignalBecomesTheCloseAction) {
    MakeFrame();
    pm::headless::SetIdleHandler([] {
        // The signal must already have a handler installed, or raising it would end the process.
        // Returning true lets the loop find the close action.
        std::raise(SIGINT);
        return true;
    });
    QMSG msg;
    while (WinGetMsg(hab_, &msg, 0, 0, 0) && msg.msg != WM_CLOSE) WinDispatchMsg(hab_, &msg);
    // The loop stops before dispatching WM_CLOSE, so msg still holds it and its target.
    EXPECT_EQ(msg.msg, ULONG(WM_CLOSE));
    EXPECT_EQ(msg.hwnd, client_);
}

// However many ticks are still queued, a signal is acted on at the next
// message: the run of ticks is a count, taken one at a time.
TEST_F(IdleLoop, ASignalDuringTheLongestRunOfTicksIsTheNextThingTaken) {
    MakeFrame();
    WinStartTimer(hab_, client_, 1, 0);
    // Together the two runs are twice the largest ULONG, far too many to store as separate
    // messages.
    pm::headless::QueueTicks(std::numeric_limits<ULONG>::max());
    pm::headless::QueueTicks(std::numeric_limits<ULONG>::max());
    ULONG ticks = 0;
    QMSG msg;
    while (WinGetMsg(hab_, &msg, 0, 0, 0) && msg.msg != WM_CLOSE) {
        // Only timer messages raise the count, because the comparison before it short-circuits.
        // The signal comes on the fifth, and the final count of 5 shows that no sixth tick slipped
        // in before the close.
        if (msg.msg == WM_TIMER && ++ticks == 5) std::raise(SIGTERM);
        WinDispatchMsg(hab_, &msg);
    }
    EXPECT_EQ(msg.msg, ULONG(WM_CLOSE));
    EXPECT_EQ(ticks, 5u);
}

}  // namespace
