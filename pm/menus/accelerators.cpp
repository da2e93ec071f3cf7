// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/menus/accelerators.h"

#include "pm/controls/look.h"
#include "pm/menus/bar.h"
#include "pm/resource.h"
#include "pm/windows/frame.h"

namespace pm {

namespace {

// Offers a frame's key message to the menu bar first and then to the accelerator table. A key the
// menu takes is used up; one that matches a table entry is rewritten in place into a WM_COMMAND
// for the client. Other messages pass through unchanged.
bool Matches(const PmAccelEntry& entry, USHORT flags, USHORT vk, uint32_t ch) {
    // No key has the code 0, so such an entry stands in the table and never fires.
    if (entry.key == 0) return false;
    if (entry.fs & AF_VIRTUALKEY) return (flags & KC_VIRTUALKEY) && vk == entry.key;
    if (entry.fs & AF_CHAR) {
        return (flags & KC_CHAR) && ctl::LowerAscii(ch) == ctl::LowerAscii(entry.key);
    }
    return false;
}

bool TranslateAccelerator(HWND frame, QMSG* msg) {
    const PmAccelTable* table = PmFindAccelTable(FrameAccelTable(frame));
    const USHORT flags = SHORT1FROMMP(msg->mp1);
    if (table == nullptr || (flags & KC_KEYUP)) return false;
    for (const PmAccelEntry& entry : table->entries) {
        // The first matching entry wins, so table order matters when two entries share a key.
        if (!Matches(entry, flags, SHORT2FROMMP(msg->mp2), SHORT1FROMMP(msg->mp2))) continue;
        msg->hwnd = WinWindowFromID(frame, FID_CLIENT);
        msg->msg = WM_COMMAND;
        msg->mp1 = MPFROMSHORT(entry.cmd);
        msg->mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE);
        // False although a key matched: the rewritten message still has to be delivered.
        return false;
    }
    return false;
}

}  // namespace

bool TranslateFrameKey(HWND frame, QMSG* msg) {
    if (msg->msg != WM_CHAR) return false;
    const HWND bar = WinWindowFromID(frame, FID_MENU);
    // A frame without a menu bar goes straight to its accelerators.
    if (bar != NULLHANDLE && WinSendMsg(bar, menu::kMsgMenuKey, MPFROMP(msg), MPVOID)) return true;
    return TranslateAccelerator(frame, msg);
}

}  // namespace pm
