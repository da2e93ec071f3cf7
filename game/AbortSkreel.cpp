// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game/AbortSkreel.h"

#include <cstring>

#include "game/Main.h"

namespace {
bool aborted = false;

// The first message text of an error block: the block holds an array of
// 16-bit offsets at offaoffszMsg, each counted from the start of the block.
PCSZ FirstMessage(const ERRINFO* info) {
    const char* base = reinterpret_cast<const char*>(info);
    SHORT offset;
    std::memcpy(&offset, base + info->offaoffszMsg, sizeof offset);
    return base + offset;
}
}  // namespace

void AbortSkreel(HWND hwndFrame, HWND hwndClient) {
    // Start-up goes on after a failure, and each later step fails for the
    // same reason: the first report is the one that says why; the others
    // would only bury it.
    if (aborted) {
        WinPostMsg(hwndClient, WM_QUIT, MPVOID, MPVOID);
        return;
    }
    aborted = true;
    DosBeep(100, 10);
    ERRINFO* info = WinGetErrorInfo(Main::hab);
    if (info != nullptr) {
        HWND owner = (hwndFrame != 0 && hwndClient != 0) ? hwndFrame : HWND_DESKTOP;
        WinMessageBox(HWND_DESKTOP, owner, FirstMessage(info), "Error Msg", 1001,
                      MB_MOVEABLE | MB_CUACRITICAL | MB_CANCEL);
        WinFreeErrorInfo(info);
    }
    WinPostMsg(hwndClient, WM_QUIT, MPVOID, MPVOID);
}

bool SkreelAborted() { return aborted; }
