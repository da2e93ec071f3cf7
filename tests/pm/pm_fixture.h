// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A fresh headless session per test, and a window class that records what
// its windows are sent.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "pm/headless.h"
#include "pm/pm.h"

namespace pmtest {

struct Received {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
};

// What the recording windows were sent, in order, and an optional reply.
struct Recorder {
    std::vector<Received> log;
    std::function<MRESULT(HWND, ULONG, MPARAM, MPARAM)> reply;

    std::vector<ULONG> MessagesTo(HWND hwnd) const {
        std::vector<ULONG> out;
        for (const Received& r : log)
            if (r.hwnd == hwnd) out.push_back(r.msg);
        return out;
    }
    std::size_t Count(HWND hwnd, ULONG msg) const {
        std::size_t n = 0;
        for (const Received& r : log) n += (r.hwnd == hwnd && r.msg == msg);
        return n;
    }
};

inline Recorder& Rec() {
    static Recorder recorder;
    return recorder;
}

inline MRESULT RecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Rec().log.push_back(Received{hwnd, msg, mp1, mp2});
    if (Rec().reply) return Rec().reply(hwnd, msg, mp1, mp2);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

constexpr PCSZ kRecording = "Recording";

class Session : public ::testing::Test {
protected:
    // The display the session runs on.
    virtual void ChooseDisplay() { pm::headless::Use(); }

    void SetUp() override {
        Rec() = Recorder{};
        ChooseDisplay();
        hab_ = WinInitialize(0);
        ASSERT_NE(hab_, 0u);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        ASSERT_NE(hmq_, 0u);
        ASSERT_TRUE(WinRegisterClass(hab_, kRecording, RecordingProc, 0, sizeof(void*)));
    }

    void TearDown() override {
        Rec() = Recorder{};
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }

    // A visible top-level window of the recording class, at desktop (x, y).
    HWND TopLevel(LONG x, LONG y, LONG cx, LONG cy) {
        return WinCreateWindow(HWND_DESKTOP, kRecording, "", WS_VISIBLE, x, y, cx, cy, 0, HWND_TOP,
                               0, nullptr, nullptr);
    }

    HWND Child(HWND parent, LONG x, LONG y, LONG cx, LONG cy, ULONG id = 0) {
        return WinCreateWindow(parent, kRecording, "", WS_VISIBLE, x, y, cx, cy, parent, HWND_TOP,
                               id, nullptr, nullptr);
    }

    // Runs the queue until it would wait, dispatching everything; the
    // messages taken are returned.
    std::vector<QMSG> Drain() {
        std::vector<QMSG> taken;
        bool marked = false;
        pm::headless::SetIdleHandler([&] {
            if (!marked) WinPostMsg(0, kIdleMark, MPVOID, MPVOID);
            marked = true;
            return true;
        });
        QMSG msg;
        while (WinGetMsg(hab_, &msg, 0, 0, 0)) {
            if (msg.hwnd == 0 && msg.msg == kIdleMark) break;
            taken.push_back(msg);
            WinDispatchMsg(hab_, &msg);
        }
        pm::headless::SetIdleHandler(nullptr);
        return taken;
    }

    static constexpr ULONG kIdleMark = WM_USER + 999;

    HAB hab_ = 0;
    HMQ hmq_ = 0;
};

// A visible window of the given size on a white ground, and a presentation
// space to draw on it.
class Canvas : public Session {
protected:
    Canvas(LONG cx, LONG cy) : cx_(cx), cy_(cy) {}

    void SetUp() override {
        Session::SetUp();
        window_ = TopLevel(0, 0, cx_, cy_);
        Drain();
        hps_ = WinGetPS(window_);
        ClearCanvas();
    }
    void TearDown() override {
        WinReleasePS(hps_);
        Session::TearDown();
    }
    void ClearCanvas() {
        const RECTL all{0, 0, cx_, cy_};
        WinFillRect(hps_, &all, CLR_WHITE);
    }

    LONG cx_, cy_;
    HWND window_ = 0;
    HPS hps_ = 0;
};

// 0xRRGGBB of a screenshot pixel, (x, y) counted from the lower-left.
inline uint32_t RgbAt(const pm::Image& image, int x, int y) {
    return image.at(x, image.height - 1 - y) & 0xFFFFFF;
}

}  // namespace pmtest
