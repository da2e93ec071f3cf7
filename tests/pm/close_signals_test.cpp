// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/core/close_signals.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace pm {
namespace {

using Clock = std::chrono::steady_clock;

// Far longer than any wait that a signal ends.
constexpr int kLongWaitMs = 20000;

bool DescriptorReadable() {
    pollfd signals{CloseSignalDescriptor(), POLLIN, 0};
    return poll(&signals, 1, 0) == 1;
}

class CloseSignals : public testing::Test {
protected:
    void SetUp() override { CatchCloseSignals(); }
};

// The signal is handled on another thread, as it may be for a process with
// SDL's threads: only the descriptor can end the waiting thread's sleep.
TEST_F(CloseSignals, ASignalOnAnotherThreadEndsAWaitAtOnce) {
    const Clock::time_point start = Clock::now();
    std::thread sender([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::raise(SIGTERM);
    });
    const bool signalled = WaitForCloseSignal(kLongWaitMs);
    sender.join();
    EXPECT_TRUE(signalled);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(kLongWaitMs / 2))
        << "the wait ran out instead of ending at the signal";
}

TEST_F(CloseSignals, TheDescriptorStaysReadableUntilTheSignalIsTaken) {
    EXPECT_FALSE(DescriptorReadable());
    std::raise(SIGHUP);
    std::raise(SIGINT);
    EXPECT_TRUE(DescriptorReadable());
    EXPECT_TRUE(WaitForCloseSignal(kLongWaitMs));
    EXPECT_TRUE(TakeCloseSignal());
    // Both signals were one request; a wait after it must not wake for them.
    EXPECT_FALSE(DescriptorReadable());
    EXPECT_FALSE(WaitForCloseSignal(20));
    EXPECT_FALSE(TakeCloseSignal());
    EXPECT_TRUE(CloseSignalCame());
}

TEST_F(CloseSignals, CatchingAgainForgetsASignalNotTaken) {
    std::raise(SIGUSR1);
    CatchCloseSignals();
    EXPECT_FALSE(CloseSignalPending());
    EXPECT_FALSE(DescriptorReadable());
}

}  // namespace
}  // namespace pm
