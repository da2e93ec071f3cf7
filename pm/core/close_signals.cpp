// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/core/close_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace pm {

namespace {

volatile std::sig_atomic_t signalled = 0;
volatile std::sig_atomic_t everSignalled = 0;

// The self-pipe: the handler writes a byte, so that a wait on the read end
// (beside the X connection) ends at once, even for a signal that came just
// before the wait began. Both ends never block: a full pipe already wakes.
int pipeEnds[2] = {-1, -1};

void OnCloseSignal(int) {
    const int savedErrno = errno;  // the interrupted code may be about to read it
    // The byte before the flag: TakeCloseSignal clears the flag before it
    // drains, so no byte can outlive its flag (the handler may run on
    // another of the process's threads), and a wait never wakes over and
    // over for a signal already taken.
    if (pipeEnds[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
    }
    signalled = 1;
    everSignalled = 1;
    errno = savedErrno;
}

void OpenPipe() {
    if (pipeEnds[0] >= 0) return;
    // Without a pipe, signals still set the flag; waits then end only by
    // their timeouts.
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) pipeEnds[0] = pipeEnds[1] = -1;
}

void DrainPipe() {
    char bytes[64];
    if (pipeEnds[0] >= 0)
        while (read(pipeEnds[0], bytes, sizeof bytes) > 0) {
        }
}

constexpr int kCloseSignals[] = {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGUSR1, SIGALRM};

}  // namespace

void CatchCloseSignals() {
    OpenPipe();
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
    DrainPipe();
}

bool TakeCloseSignal() {
    if (!signalled) return false;
    // The flag first: a signal between the two may lose its byte but not
    // its flag, and every wait looks at the flag before it sleeps.
    signalled = 0;
    DrainPipe();
    return true;
}

bool CloseSignalPending() { return signalled != 0; }

bool CloseSignalCame() { return everSignalled != 0; }

int CloseSignalDescriptor() { return pipeEnds[0]; }

bool WaitForCloseSignal(int timeoutMs) {
    if (CloseSignalPending()) return true;
    pollfd signals{CloseSignalDescriptor(), POLLIN, 0};
    // A descriptor of -1 is skipped: then this is a plain sleep, which a
    // signal still interrupts. A handler on another thread writes its byte
    // just before it sets the flag, so a byte that came is the signal even
    // when this thread looks between the two.
    const bool byteCame = poll(&signals, 1, timeoutMs) == 1 && (signals.revents & POLLIN);
    return byteCame || CloseSignalPending();
}

}  // namespace pm
