// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/core/session.h"

#include "pm/core/errors.h"

namespace pm {

namespace {

// At namespace scope, not in a function: every window call asks for the
// session, tens of times a frame tick, and a function's static pays a
// check that it was made at each of them.
constinit std::unique_ptr<Session> current;

std::unique_ptr<Session>& Current() { return current; }

void AddPseudoWindow(Session& s, HWND hwnd) {
    auto w = std::make_unique<WindowRecord>();
    w->hwnd = hwnd;
    w->style = WS_VISIBLE;
    w->cx = kDesktopWidth;
    w->cy = kDesktopHeight;
    s.windows[hwnd] = std::move(w);
}

std::unique_ptr<Session> FreshSession() {
    auto fresh = std::make_unique<Session>();
    AddPseudoWindow(*fresh, HWND_DESKTOP);
    AddPseudoWindow(*fresh, HWND_OBJECT);
    return fresh;
}

}  // namespace

Session& Sess() {
    if (!Current()) Current() = FreshSession();
    return *Current();
}

void EndSession() {
    if (Current() && Current()->display) Current()->display->Close();
    Current() = FreshSession();
}

bool IsPseudoWindow(HWND hwnd) { return hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT; }

WindowRecord* FindWindow(HWND hwnd) {
    auto& windows = Sess().windows;
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second.get();
}

WindowRecord* RequireWindow(HWND hwnd) {
    WindowRecord* w = FindWindow(hwnd);
    if (!w) SetError(kErrInvalidHandle, "Invalid window handle " + std::to_string(hwnd));
    return w;
}

bool RequireInitialized() {
    if (Sess().initialized) return true;
    SetError(kErrNotInitialized, "The window system is not initialized");
    return false;
}

}  // namespace pm
