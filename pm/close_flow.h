// The frame's close action (close button, SIGINT, SIGTERM), which must end
// every modal loop before the client hears of it.
#pragma once

#include "pm/session.h"

namespace pm {

// Cancels every open modal window, topmost first, and arranges for WM_CLOSE
// to reach the client once no modal loop runs.
void RequestCloseAction();
// With no modal loop left, posts the awaited WM_CLOSE (once).
void PostPendingClose();
// The WM_CLOSE of the close action was taken from the queue.
void CloseDelivered();

}  // namespace pm
