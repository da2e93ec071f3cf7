// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The X connection's end (the server stopped, the session logged out, the
// desktop took the window away by closing the program's connection): Xlib
// would end the program on the spot, losing what it has not saved. Instead
// the loss is noted, every later call on the connection does nothing, and
// the display asks the program to close in order.
#pragma once

namespace pm {

// Watches the connection of an X display (a ::Display*).
void WatchConnection(void* display);

// The connection was found broken; said once on standard error.
void NoteConnectionLoss();
// The connection broke since the last call.
bool TakeConnectionLoss();
// The connection broke at some time: nothing may be asked of it any more,
// not even to close it, since Xlib would then end the program.
bool ConnectionLost();

}  // namespace pm
