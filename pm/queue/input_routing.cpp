// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/queue/input_routing.h"

#include "pm/core/tree.h"
#include "pm/core/utf8.h"
#include "pm/windows/close_flow.h"
#include "pm/windows/compositor.h"

namespace pm {

namespace {

void Post(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, POINTL desktop) {
    QueuedMessage queued;
    queued.msg = QMSG{hwnd, msg, mp1, mp2, Sess().display->Milliseconds(), desktop, 0};
    queued.input = true;
    Sess().posted.push_back(queued);
}

// Typed ahead, a key belongs to whichever window has the focus when the
// program reads it: a dialog that the key before closes passes the focus
// on, and the next key goes there.
void PostToFocus(MPARAM mp1, MPARAM mp2, ULONG msg = WM_CHAR) {
    QueuedMessage queued;
    queued.msg = QMSG{0, msg, mp1, mp2, Sess().display->Milliseconds(), POINTL{0, 0}, 0};
    queued.input = true;
    queued.toFocus = true;
    Sess().posted.push_back(queued);
}

void RouteKey(const DisplayEvent& e) {
    PostToFocus(MPFROMSH2CH(e.flags, 1, e.scancode), MPFROM2SHORT(e.ch, e.vk));
}

void RouteText(const DisplayEvent& e) {
    for (std::size_t at = 0; at < e.text.size();) {
        const uint32_t cp = DecodeUtf8(e.text, &at);
        if (cp == kInvalidCodepoint || cp >= 0x10000) continue;
        PostToFocus(MPFROMSH2CH(KC_CHAR, 1, 0), MPFROM2SHORT(cp, 0));
    }
}

bool Contains(const WindowRecord& w, POINTL desktop) {
    const POINTL o = DesktopOrigin(w);
    return desktop.x >= o.x && desktop.y >= o.y && desktop.x < o.x + w.cx && desktop.y < o.y + w.cy;
}

// The deepest showing window under the point, topmost siblings first.
WindowRecord* DeepestAt(WindowRecord& w, POINTL desktop) {
    for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
        WindowRecord* child = FindWindow(*it);
        if (child && (child->style & WS_VISIBLE) && Contains(*child, desktop))
            return DeepestAt(*child, desktop);
    }
    return &w;
}

WindowRecord* MouseTarget(POINTL desktop) {
    if (WindowRecord* capture = FindWindow(Sess().capture); capture && !capture->destroying)
        return capture;
    WindowRecord* desk = FindWindow(HWND_DESKTOP);
    for (auto it = desk->children.rbegin(); it != desk->children.rend(); ++it) {
        WindowRecord* top = FindWindow(*it);
        if (!top || !(top->style & WS_VISIBLE) || !Contains(*top, desktop)) continue;
        WindowRecord* hit = DeepestAt(*top, desktop);
        return IsInputEnabled(*hit) && !hit->destroying ? hit : nullptr;
    }
    return nullptr;
}

void RouteMouse(const DisplayEvent& e) {
    const WindowRecord* base = ShownBase();
    if (!base) return;
    const POINTL origin = DesktopOrigin(*base);
    const POINTL desktop{origin.x + e.x, origin.y + e.y};
    WindowRecord* target = MouseTarget(desktop);
    if (!target) return;
    const POINTL at = DesktopOrigin(*target);
    const MPARAM where = MPFROM2SHORT(desktop.x - at.x, desktop.y - at.y);
    switch (e.kind) {
    case DisplayEvent::MouseMove: Post(target->hwnd, WM_MOUSEMOVE, where, MPVOID, desktop); break;
    case DisplayEvent::MouseDown: Post(target->hwnd, WM_BUTTON1DOWN, where, MPVOID, desktop); break;
    case DisplayEvent::MouseUp: Post(target->hwnd, WM_BUTTON1UP, where, MPVOID, desktop); break;
    default: Post(target->hwnd, WM_MOUSEWHEEL, MPFROMSHORT(SHORT(e.wheel)), where, desktop); break;
    }
}

}  // namespace

HWND KeyboardTarget() {
    const WindowRecord* focus = FindWindow(Sess().focus);
    return focus && !focus->destroying && IsInputEnabled(*focus) ? focus->hwnd : 0;
}

namespace {

// The window with the focus loses it with the frame and gets it back with
// the frame, as each window of a deactivated frame does: an entry field
// that starts again from its owner's text at each focus does so then. In
// line with the keys typed before, which are still to be read.
void FrameFocus(bool gained) {
    Session& s = Sess();
    if (gained == !s.frameAway) return;
    s.frameAway = !gained;
    PostToFocus(MPFROMHWND(0), MPFROMSHORT(gained), WM_SETFOCUS);
}

}  // namespace

void PumpDisplayEvents() {
    Display* display = Sess().display;
    if (!display) return;
    DisplayEvent e;
    while (display->PollEvent(&e)) {
        switch (e.kind) {
        case DisplayEvent::Key: RouteKey(e); break;
        case DisplayEvent::Text: RouteText(e); break;
        case DisplayEvent::Close: RequestCloseAction(); break;
        case DisplayEvent::Expose: DamageScreen(); break;
        case DisplayEvent::FocusLost:
        case DisplayEvent::FocusGained: FrameFocus(e.kind == DisplayEvent::FocusGained); break;
        default: RouteMouse(e); break;
        }
    }
}

}  // namespace pm
