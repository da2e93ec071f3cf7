// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The menu from the keyboard: F10 or Alt alone activates the bar,
// Alt+mnemonic opens a menu; while active, arrows move, Enter or a mnemonic
// chooses, Escape steps back out. Every key is the menu's while it is active.
#include "pm/menus/controller.h"

namespace pm::menu {

namespace {

// Turns key messages into changes of the open levels and reports whether the menu took the key.
// OnKey settles Alt first, then splits on whether the menu is active; the helpers work on the
// innermost open level, or on the bar when none is open. altAlone_ and altHeld_ carry Alt's state
// from one message to the next, so releases must reach OnKey as well as presses.
bool IsEnter(USHORT vk) { return vk == VK_ENTER || vk == VK_NEWLINE; }

}  // namespace

// Inside a nested submenu this only steps back one level. From the bar or a first-level menu it
// moves to the previous selectable bar item, opening its menu only if one was open already.
void MenuController::KeyLeft() {
    if (open_.size() > 1) return CloseTo(open_.size() - 1);
    const int next = NextSelectable(root_, barHot_, -1);
    if (next < 0) return;
    if (open_.empty()) return ActivateBar(next);
    OpenBarItem(next, true);
}

void MenuController::KeyRight() {
    if (!open_.empty()) {
        const OpenMenu& top = open_.back();
        // A highlighted submenu item takes the key; otherwise the bar moves on, even from a deeply
        // nested level, and OpenBarItem closes all the levels.
        if (top.hot >= 0 && top.node->items[std::size_t(top.hot)].isSubmenu()) {
            return OpenNested(open_.size() - 1, top.hot, true);
        }
    }
    const int next = NextSelectable(root_, barHot_, 1);
    if (next < 0) return;
    if (open_.empty()) return ActivateBar(next);
    OpenBarItem(next, true);
}

void MenuController::KeyVertical(int step) {
    if (open_.empty()) {
        if (barHot_ >= 0) OpenBarItem(barHot_, true);
        return;
    }
    const OpenMenu& top = open_.back();
    // With nothing highlighted, hot is -1 and the search starts outside the list: down finds the
    // first selectable item, up the last.
    SetHot(open_.size() - 1, NextSelectable(*top.node, top.hot, step));
}

void MenuController::KeyEscape() {
    // Closing the last popup leaves the bar highlighted, so it takes one more Escape to leave the
    // menu.
    if (open_.empty()) return CloseAll();
    CloseTo(open_.size() - 1);
}

void MenuController::KeyEnter() {
    if (open_.empty()) {
        if (barHot_ >= 0) OpenBarItem(barHot_, true);
        return;
    }
    Activate(open_.size() - 1, open_.back().hot);
}

void MenuController::KeyMnemonic(uint32_t key) {
    if (open_.empty()) {
        const int item = ItemByMnemonic(root_, key);
        if (item >= 0) OpenBarItem(item, true);
        return;
    }
    const std::size_t level = open_.size() - 1;
    const int item = ItemByMnemonic(*open_[level].node, key);
    if (item >= 0) Activate(level, item);
}

bool MenuController::OnKey(const QMSG& msg) {
    const USHORT flags = SHORT1FROMMP(msg.mp1);
    const USHORT vk = (flags & KC_VIRTUALKEY) ? SHORT2FROMMP(msg.mp2) : 0;
    const uint32_t ch = (flags & KC_CHAR) ? SHORT1FROMMP(msg.mp2) : 0;
    const bool up = (flags & KC_KEYUP) != 0;
    // Once the frame is disabled the menu closes, and the key goes on as for an idle bar.
    if (active_ && !WinIsWindowEnabled(WinQueryWindow(bar_, QW_PARENT))) CloseAll();

    if (vk == VK_ALT) {
        if (!up) {
            // Auto-repeat must not set the flag again: after Alt down, X down and a repeated Alt
            // down, it stays false, and releasing Alt does not toggle the bar.
            if (!(flags & KC_PREVDOWN)) altAlone_ = true;
            altHeld_ = true;
            return active_;
        }
        altHeld_ = false;
        if (!altAlone_) return active_;
        altAlone_ = false;
        if (active_) {
            CloseAll();
        } else {
            ActivateBar(NextSelectable(root_, -1, 1));
        }
        return true;
    }
    // Only a press spoils a lone Alt; the release of a key held from earlier does not.
    if (!up) altAlone_ = false;

    if (!active_) {
        if (up) return false;
        if (vk == VK_F10) {
            ActivateBar(NextSelectable(root_, -1, 1));
            return true;
        }
        if ((altHeld_ || (flags & KC_ALT)) && ch != 0) {
            const int item = ItemByMnemonic(root_, ch);
            if (item < 0) return false;
            OpenBarItem(item, true);
            return true;
        }
        return false;
    }

    // Releases are swallowed too, such as that of the F10 that has just activated the bar.
    if (up) return true;
    switch (vk) {
    case VK_F10: CloseAll(); return true;
    case VK_ESC: KeyEscape(); return true;
    case VK_LEFT: KeyLeft(); return true;
    case VK_RIGHT: KeyRight(); return true;
    case VK_UP: KeyVertical(-1); return true;
    case VK_DOWN: KeyVertical(1); return true;
    default: break;
    }
    if (IsEnter(vk)) {
        KeyEnter();
    } else if (ch != 0) {
        KeyMnemonic(ch);
    }
    return true;
}

}  // namespace pm::menu
