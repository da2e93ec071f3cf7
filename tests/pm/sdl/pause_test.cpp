// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The real display's pause (DosSleep's), which needs no window.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

#include "pm/core/close_signals.h"
#include "pm/display.h"
#include "pm/real_display.h"

namespace pm {
namespace {

using Clock = std::chrono::steady_clock;

// The pause asked for is 20 s and the signal comes after about 50 ms, so the 10 s limit separates
// an early end from a full wait even on a slow machine.
TEST(RealDisplayPause, ASignalEndsItAtOnce) {
    // Must precede the raise: SIGINT's default action would end the whole test process.
    CatchCloseSignals();
    const std::unique_ptr<Display> display = MakeRealDisplay();
    const Clock::time_point start = Clock::now();
    std::thread sender([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // raise() signals the calling thread, so the handler runs here and not in the thread that
        // sleeps. Sleep has to notice the signal from another thread.
        std::raise(SIGINT);
    });
    display->Sleep(20000);
    sender.join();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10)) << "the pause was waited out";
    EXPECT_TRUE(CloseSignalPending());
}

TEST(RealDisplayPause, WithoutASignalItLastsItsTime) {
    CatchCloseSignals();
    const std::unique_ptr<Display> display = MakeRealDisplay();
    const Clock::time_point start = Clock::now();
    display->Sleep(60);
    // One millisecond of tolerance below the 60 asked for.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(59));
}

}  // namespace
}  // namespace pm
