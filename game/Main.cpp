// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game/Main.h"

// Opens the program's one connection to the window system, pumps its messages and closes it. The
// anchor block and queue are shared static state, so Initialize must return 1 before MessageLoop
// runs, and Terminate comes last.
const char* SkreelVer = "pmSkreel";

HAB Main::hab = 0;
HMQ Main::hmq = 0;
Window* Main::tempthis = nullptr;

ULONG Main::Initialize() {
    hab = WinInitialize(0);
    if (hab == 0) return 0;
    hmq = WinCreateMsgQueue(hab, 0);
    if (hmq == 0) return 0;
    return 1;
}

ULONG Main::MessageLoop() {
    QMSG qmsg;
    BOOL more;
    while ((more = WinGetMsg(hab, &qmsg, 0, 0, 0)) != FALSE) WinDispatchMsg(hab, &qmsg);
    return ULONG(more);
}

void Main::Terminate() {
    // The queue goes first, while the anchor block it was created under still exists.
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}
