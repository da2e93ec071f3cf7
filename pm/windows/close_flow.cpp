// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/windows/close_flow.h"

#include <algorithm>

#include "pm/windows/frame.h"

namespace pm {

namespace {

void Cancel(HWND hwnd) {
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

// The client of the frame that was made first and still exists.
HWND MainClient() {
    const WindowRecord* first = nullptr;
    for (const auto& [hwnd, w] : Sess().windows)
        if (w->isFrame && !w->destroying && ClientOf(*w) && (!first || w->serial < first->serial))
            first = w.get();
    return first ? ClientOf(*first) : 0;
}

}  // namespace

void EnterModal(HWND hwnd) {
    Sess().modal.push_back(hwnd);
    if (Sess().closePending) Cancel(hwnd);
}

void LeaveModal(HWND hwnd) {
    auto& modal = Sess().modal;
    const auto at = std::find(modal.rbegin(), modal.rend(), hwnd);
    if (at != modal.rend()) modal.erase(std::next(at).base());
}

int ModalDepth() { return int(Sess().modal.size()); }

bool ClosePending() { return Sess().closePending; }

void RequestCloseAction() {
    Session& s = Sess();
    s.closePending = true;
    const std::vector<HWND> open = s.modal;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (FindWindow(*it)) Cancel(*it);
    // Wakes the loop that is waiting, so that a dismissed dialog's loop
    // sees it was dismissed and ends.
    if (!open.empty()) WinPostMsg(0, WM_NULL, MPVOID, MPVOID);
}

void PostPendingClose() {
    Session& s = Sess();
    if (!s.closePending || s.closeQueued || !s.modal.empty()) return;
    const HWND client = MainClient();
    QueuedMessage queued;
    // Without a main window there is nobody to close: the loop just ends.
    queued.msg =
        QMSG{client, ULONG(client ? WM_CLOSE : WM_QUIT), MPVOID, MPVOID, 0, POINTL{0, 0}, 0};
    queued.closeRequest = true;
    s.posted.push_back(queued);
    s.closeQueued = true;
}

void CloseDelivered() {
    Sess().closePending = false;
    Sess().closeQueued = false;
}

}  // namespace pm
