// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The modal stack and the frame's close action (the close button, a signal
// that ends the program), which must end every modal loop before the client
// hears of it.
//
// WinDlgBox and WinMessageBox register their window while their loop runs.
// A close request while any is open sends each, topmost first, WM_COMMAND
// DID_CANCEL as Escape would, cancels every modal window opened until the
// last loop has ended, and then delivers WM_CLOSE to the frame's client.
#pragma once

#include "pm/core/session.h"

namespace pm {

void EnterModal(HWND hwnd);
void LeaveModal(HWND hwnd);
int ModalDepth();  // no caller in the stand-in: its tests read the stack's depth
bool ClosePending();

// Cancels every open modal window, topmost first, and arranges for WM_CLOSE
// to reach the client once no modal loop runs.
void RequestCloseAction();
// With no modal loop left, posts the awaited WM_CLOSE (once).
void PostPendingClose();
// The WM_CLOSE of the close action was taken from the queue.
void CloseDelivered();

}  // namespace pm
