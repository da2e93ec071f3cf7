// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// WC_MENU: the menu bar along the top of a frame, created by the frame with
// its menu template, and the item attribute messages.
#include "pm/menus/bar.h"

#include "pm/menus/paint.h"

namespace pm::menu {

namespace {

// Runs the menu bar window by passing its messages to a MenuController, which holds the menu's
// items and state. The controller is made on WM_CREATE from the template in mp1, kept in the
// window's own storage, and deleted on WM_DESTROY. The item messages carry an id and a flag in
// mp1, which FindItem uses to look from the root.
MRESULT SetItemAttribute(MenuController* menu, MPARAM mp1, MPARAM mp2) {
    MenuNode* item = FindItem(menu->root(), SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != FALSE);
    if (item == nullptr) return MRFROMLONG(FALSE);
    const USHORT mask = SHORT1FROMMP(mp2);
    // Only bits in the mask change: attribute 5 with mask 3 and value 2 becomes 6.
    item->attribute = USHORT((item->attribute & ~mask) | (SHORT2FROMMP(mp2) & mask));
    menu->Repaint();
    return MRFROMLONG(TRUE);
}

MRESULT QueryItemAttribute(MenuController* menu, MPARAM mp1, MPARAM mp2) {
    const MenuNode* item = FindItem(menu->root(), SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != FALSE);
    // An unknown item reads as 0, the same as one with none of the asked bits set.
    return MRFROMLONG(item ? item->attribute & SHORT1FROMMP(mp2) : 0);
}

MRESULT SelectItem(MenuController* menu, MPARAM mp1) {
    const MenuNode* item = FindItem(menu->root(), SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != FALSE);
    return MRFROMLONG(item != nullptr && menu->Choose(item->id));
}

}  // namespace

MenuController* ControllerOf(HWND bar) {
    return static_cast<MenuController*>(WinQueryWindowPtr(bar, 0));
}

namespace {

MRESULT MenuBarProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        WinSetWindowPtr(
            hwnd, 0,
            new MenuController(hwnd, static_cast<const PmMenuTemplate*>(PVOIDFROMMP(mp1))));
        // FALSE lets the creation of the window go on.
        return MRFROMLONG(FALSE);
    }
    MenuController* menu = ControllerOf(hwnd);
    // Covers messages that come before WM_CREATE or after WM_DESTROY has cleared the pointer.
    if (menu == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_DESTROY:
        delete menu;
        WinSetWindowPtr(hwnd, 0, nullptr);
        return MRFROMLONG(0);
    case WM_PAINT: PaintBar(hwnd, *menu); return MRFROMLONG(0);
    case WM_BUTTON1DOWN:
    case WM_BUTTON1UP:
    case WM_MOUSEMOVE:
        // The casts keep the sign, so a position left of or below the window stays negative.
        menu->OnMouse(msg, SHORT(SHORT1FROMMP(mp1)), SHORT(SHORT2FROMMP(mp1)));
        return MRFROMLONG(TRUE);
    case kMsgMenuKey: return MRFROMLONG(menu->OnKey(*static_cast<const QMSG*>(PVOIDFROMMP(mp1))));
    case kMsgMenuCloseAll:
        if (menu->active()) menu->CloseAll();
        return MRFROMLONG(TRUE);
    case MM_SETITEMATTR: return SetItemAttribute(menu, mp1, mp2);
    case MM_QUERYITEMATTR: return QueryItemAttribute(menu, mp1, mp2);
    case MM_SELECTITEM: return SelectItem(menu, mp1);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void RegisterMenuBarClass(HAB hab) {
    // Reserves room in each window for the one pointer that ControllerOf reads at offset 0.
    WinRegisterClass(hab, WC_MENU, MenuBarProc, 0, sizeof(void*));
}

}  // namespace pm::menu
