// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The signals that ask a program to end (the terminal closed, an interrupt,
// a termination, a quit, a user's or an alarm's signal) become the frame's
// close action, so that the program ends in order, however busy it is, and
// saves what it must. A write to a closed pipe is a failed write, not an end.
#pragma once

namespace pm {

// Catches the signals from now until the process ends: a signal during the
// program's own shutdown must not cut it short. Any signal not yet taken
// is forgotten.
void CatchCloseSignals();

// A signal came since the last call.
bool TakeCloseSignal();
// A signal came and has not been taken yet.
bool CloseSignalPending();
// A signal came since CatchCloseSignals, taken or not.
bool CloseSignalCame();

// Readable from a signal until it is taken (-1 before CatchCloseSignals):
// a wait that watches it beside its own descriptors ends at a signal.
int CloseSignalDescriptor();
// Sleeps until a signal is pending or `timeoutMs` passed (-1: no limit);
// true when one is pending.
bool WaitForCloseSignal(int timeoutMs);

}  // namespace pm
