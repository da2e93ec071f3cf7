// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// WinGetMsg: what the queue hands out, in order: posted messages, then
// display input, then paints, then timer ticks; with nothing to hand
// out, the screen is brought up to date and the display waited on.
#include "pm/core/close_signals.h"
#include "pm/core/errors.h"
#include "pm/core/timers.h"
#include "pm/core/tree.h"
#include "pm/menus/accelerators.h"
#include "pm/queue/input_routing.h"
#include "pm/windows/close_flow.h"
#include "pm/windows/compositor.h"
#include "pm/windows/frame.h"
#include "pm/windows/paint.h"

namespace {

struct Filter {
    HWND hwnd;
    ULONG first, last;
    bool Passes(const QMSG& m) const {
        if (m.msg == WM_QUIT) return true;
        if (hwnd && !pm::IsInSubtree(m.hwnd, hwnd)) return false;
        return (first == 0 && last == 0) || (m.msg >= first && m.msg <= last);
    }
};

// A window that is gone or on its way out gets nothing more.
bool StillAddressable(const QMSG& m) {
    if (m.hwnd == 0) return true;
    const pm::WindowRecord* w = pm::FindWindow(m.hwnd);
    return w && !w->destroying;
}

// Menu keys and accelerators of the frame that holds the focus come first.
bool TakenByFrame(QMSG* m) {
    const HWND frame = pm::FrameOf(m->hwnd);
    const pm::WindowRecord* f = pm::FindWindow(frame);
    if (!f || (f->style & WS_DISABLED)) return false;
    if (!f->accelTable && !WinWindowFromID(frame, FID_MENU)) return false;
    return pm::TranslateFrameKey(frame, m);
}

enum class Taken { None, Message, Quit };

// The first posted message that passes, of input (`input`) or of the rest.
Taken TakeFrom(bool input, const Filter& filter, QMSG* out) {
    auto& posted = pm::Sess().posted;
    for (auto it = posted.begin(); it != posted.end();) {
        if (it->input != input) {
            ++it;
            continue;
        }
        if (it->toFocus) {
            it->msg.hwnd = pm::KeyboardTarget();
            if (it->msg.hwnd == 0) {  // no window takes keys now
                it = posted.erase(it);
                continue;
            }
        }
        if (!filter.Passes(it->msg)) {
            ++it;
            continue;
        }
        pm::QueuedMessage queued = *it;
        it = posted.erase(it);
        if (queued.closeRequest) pm::CloseDelivered();
        if (queued.msg.msg == WM_QUIT) {
            *out = queued.msg;
            return Taken::Quit;
        }
        if (!StillAddressable(queued.msg)) continue;
        if (queued.msg.msg == WM_CHAR && TakenByFrame(&queued.msg)) {
            // TakenByFrame may have posted in front of our position.
            it = posted.begin();
            continue;
        }
        *out = queued.msg;
        return Taken::Message;
    }
    return Taken::None;
}

// Posted messages first, then input, as the window system hands them out.
Taken TakePosted(const Filter& filter, QMSG* out) {
    const Taken posted = TakeFrom(false, filter, out);
    return posted != Taken::None ? posted : TakeFrom(true, filter, out);
}

}  // namespace

BOOL WinGetMsg(HAB, QMSG* pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast) {
    pm::Session& s = pm::Sess();
    if (!s.initialized || !s.queueCreated || !pqmsg) {
        pm::SetError(pm::kErrNotInitialized, "There is no message queue");
        return FALSE;
    }
    const Filter filter{hwndFilter, msgFilterFirst, msgFilterLast};
    for (;;) {
        if (pm::TakeCloseSignal()) pm::RequestCloseAction();
        pm::PumpDisplayEvents();
        pm::PostPendingClose();
        switch (TakePosted(filter, pqmsg)) {
        case Taken::Quit: return FALSE;
        case Taken::Message: return TRUE;
        case Taken::None: break;
        }
        if (pm::WindowRecord* w = pm::NextWindowToPaint()) {
            const QMSG paint{w->hwnd,      WM_PAINT, MPVOID, MPVOID, s.display->Milliseconds(),
                             POINTL{0, 0}, 0};
            if (filter.Passes(paint)) {
                *pqmsg = paint;
                return TRUE;
            }
        }
        const ULONG now = s.display->Milliseconds();
        pm::MarkDueTimers(now);
        if (pm::TakePendingTimer(pqmsg, now)) return TRUE;
        pm::ComposeAndPresent();
        if (s.display->Wait(pm::TimerWaitRequest(now)).frameTick) pm::MarkFrameTimers();
    }
}
