// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The drop-down menus: top-level windows above everything that only draw
// one open level of the bar's menu; the bar handles all their input.
#include "pm/menus/popup.h"

#include "pm/menus/bar.h"
#include "pm/menus/paint.h"

namespace pm::menu {

namespace {

constexpr PCSZ kPopupClass = "PmMenuPopup";

struct PopupOf {
    HWND bar = NULLHANDLE;
    std::size_t level = 0;
};

MRESULT PopupProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CREATE:
        WinSetWindowPtr(hwnd, 0, new PopupOf(*static_cast<const PopupOf*>(PVOIDFROMMP(mp1))));
        return MRFROMLONG(FALSE);
    case WM_DESTROY:
        delete static_cast<PopupOf*>(WinQueryWindowPtr(hwnd, 0));
        WinSetWindowPtr(hwnd, 0, nullptr);
        return MRFROMLONG(0);
    case WM_PAINT: {
        const auto* of = static_cast<const PopupOf*>(WinQueryWindowPtr(hwnd, 0));
        MenuController* menu = of ? ControllerOf(of->bar) : nullptr;
        if (menu == nullptr || of->level >= menu->depth()) break;
        PaintPopup(hwnd, menu->level(of->level));
        return MRFROMLONG(0);
    }
    default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

void RegisterPopupClass(HAB hab) {
    WinRegisterClass(hab, kPopupClass, PopupProc, 0, sizeof(void*));
}

HWND CreatePopup(HWND bar, std::size_t level, LONG x, LONG y, LONG cx, LONG cy) {
    PopupOf of{bar, level};
    return WinCreateWindow(HWND_DESKTOP, kPopupClass, "", WS_VISIBLE | WS_SAVEBITS, x, y, cx, cy,
                           bar, HWND_TOP, 0, &of, nullptr);
}

}  // namespace pm::menu
