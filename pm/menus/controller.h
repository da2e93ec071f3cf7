// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The menu bar window's state: its items, which bar item is highlighted and
// which drop-down menus are open. While the menu is active it holds the mouse
// capture, so a click anywhere reaches it; keys reach it through the frame's
// key translation.
#pragma once

#include <vector>

#include "pm/menus/layout.h"

namespace pm::menu {

struct OpenMenu {
    HWND window = NULLHANDLE;  // the popup
    MenuNode* node = nullptr;  // whose items it shows
    int hot = -1;              // the highlighted item
};

class MenuController {
public:
    MenuController(HWND bar, const PmMenuTemplate* menu);
    ~MenuController();
    MenuController(const MenuController&) = delete;
    MenuController& operator=(const MenuController&) = delete;

    MenuNode& root() { return root_; }
    bool active() const { return active_; }
    int barHot() const { return barHot_; }
    std::size_t depth() const { return open_.size(); }
    const OpenMenu& level(std::size_t index) const { return open_[index]; }

    // The bar highlighted with no menu open (F10, Alt).
    void ActivateBar(int index);
    // Opens the drop-down menu of bar item `index` (closing any other);
    // `highlightFirst` for the keyboard.
    void OpenBarItem(int index, bool highlightFirst);
    // Opens the submenu of item `item` of open level `level` beside it.
    void OpenNested(std::size_t level, int item, bool highlightFirst);
    void CloseTo(std::size_t depth);
    void CloseAll();
    void SetHot(std::size_t level, int item);
    // As Enter or a click on the item: opens a submenu, chooses anything
    // else that can be chosen.
    void Activate(std::size_t level, int item);
    // Closes the menus and posts the command to the frame's client. False,
    // and nothing happens, unless `id` names an item that can be chosen.
    bool Choose(USHORT id);

    bool OnKey(const QMSG& msg);              // keyboard.cpp
    void OnMouse(ULONG msg, LONG x, LONG y);  // mouse.cpp
    void Repaint();

private:
    void Capture(bool on);
    void OpenPopup(MenuNode* node, LONG x, LONG top, LONG besideLeft, bool highlightFirst);
    void KeyLeft();
    void KeyRight();
    void KeyVertical(int step);
    void KeyEscape();
    void KeyEnter();
    void KeyMnemonic(uint32_t key);
    int HitPopup(std::size_t level, LONG barX, LONG barY) const;
    bool InPopup(std::size_t level, LONG barX, LONG barY) const;
    void MouseOverPopup(std::size_t level, int item, ULONG msg);
    void MouseOverBar(int item, ULONG msg);

    HWND bar_;
    MenuNode root_;
    bool active_ = false;
    bool captured_ = false;
    int barHot_ = -1;
    std::vector<OpenMenu> open_;
    bool openedByHover_ = false;  // the bar's menu opened as the pointer passed
    // Alt pressed and released with no other key between toggles the bar.
    bool altAlone_ = false;
    bool altHeld_ = false;
};

}  // namespace pm::menu
