// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/core/close_signals.h"

#include <csignal>

namespace pm {

namespace {

volatile std::sig_atomic_t signalled = 0;
volatile std::sig_atomic_t everSignalled = 0;

void OnCloseSignal(int) {
    signalled = 1;
    everSignalled = 1;
}

constexpr int kCloseSignals[] = {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGUSR1, SIGALRM};

}  // namespace

void CatchCloseSignals() {
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking read or wait returns, and the loop looks.
    for (int signal : kCloseSignals) sigaction(signal, &action, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
    signalled = 0;
    everSignalled = 0;
}

bool TakeCloseSignal() {
    if (!signalled) return false;
    signalled = 0;
    return true;
}

bool CloseSignalPending() { return signalled != 0; }

bool CloseSignalCame() { return everSignalled != 0; }

}  // namespace pm
