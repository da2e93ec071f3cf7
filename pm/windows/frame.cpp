// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/windows/frame.h"

#include <algorithm>

#include "pm/core/bitmap_file.h"
#include "pm/core/errors.h"
#include "pm/core/tree.h"
#include "pm/drawing/decode_resource.h"
#include "pm/drawing/pointers.h"
#include "pm/windows/create.h"

namespace pm {

namespace {

// Looks at direct children only, bottom first, so the lowest of several children with the same id
// is found. Gives 0 when there is none.
HWND ChildWithId(const WindowRecord& w, USHORT id) {
    for (HWND child : w.children)
        if (const WindowRecord* c = FindWindow(child); c && c->id == id) return child;
    return 0;
}

// Offers the client the part of the painted area that lies over it. With a client at (10, 20) of
// 50 by 50 and a painted area from (0, 0) to (100, 100), the overlap is (10, 20) to (60, 70),
// which the client receives as (0, 0) to (50, 50).
void EraseClientBackground(HWND frame, HPS hps, const RECTL& painted) {
    const WindowRecord* f = FindWindow(frame);
    const WindowRecord* client = f ? FindWindow(ClientOf(*f)) : nullptr;
    if (!client || !(client->style & WS_VISIBLE)) return;
    const RECTL under = Intersect(
        painted, RECTL{client->x, client->y, client->x + client->cx, client->y + client->cy});
    // Nothing of the client was painted over, so it is not asked.
    if (IsEmpty(under)) return;
    // The message carries client coordinates, but the presentation space belongs to the frame. The
    // fill below therefore uses the overlap in frame coordinates.
    RECTL inClient{under.xLeft - client->x, under.yBottom - client->y, under.xRight - client->x,
                   under.yTop - client->y};
    // A client that answers TRUE has the frame erase it in the window colour.
    if (WinSendMsg(client->hwnd, WM_ERASEBACKGROUND, MPFROMLONG(hps), MPFROMP(&inClient)))
        WinFillRect(hps, &under, CLR_BACKGROUND);
}

// The client is looked up for each message, since it may not exist yet or may be gone already.
// Messages not handled here, and those meant for a missing client, go to the default procedure.
MRESULT FrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const WindowRecord* w = FindWindow(hwnd);
    const HWND client = w ? ClientOf(*w) : 0;
    switch (msg) {
    case WM_PAINT: {
        RECTL painted;
        // WinBeginPaint also invalidates the visible children under the painted area, so the menu
        // bar and the client paint themselves again over the gray.
        const HPS hps = WinBeginPaint(hwnd, 0, &painted);
        WinFillRect(hps, &painted, CLR_PALEGRAY);
        EraseClientBackground(hwnd, hps, painted);
        WinEndPaint(hps);
        return 0;
    }
    case WM_CLOSE:
    case WM_COMMAND:
        // The client's answer is returned as the frame's own, so the sender cannot tell that the
        // message was passed on.
        if (client) return WinSendMsg(client, msg, mp1, mp2);
        break;
    case WM_SETFOCUS:
        // The frame passes the focus on to its client.
        if (SHORT1FROMMP(mp2) && client) WinSetFocus(HWND_DESKTOP, client);
        return 0;
    default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The icon is written only after decoding succeeded; on failure the caller's image is untouched.
bool LoadFrameIcon(ULONG id, Image* icon) {
    DecodedPointer pointer;
    if (!DecodeResource(PmFindPointer(id), "Icon " + std::to_string(id), DecodePointerFile,
                        &pointer))
        return false;
    *icon = PointerAsImage(pointer);
    return true;
}

}  // namespace

// The class reserves window words for one pointer, so WinSetWindowPtr and WinQueryWindowPtr work
// at index 0 of a frame.
void RegisterFrameClass() { WinRegisterClass(kAnchor, WC_FRAME, FrameProc, 0, sizeof(void*)); }

HWND ClientOf(const WindowRecord& frame) { return ChildWithId(frame, FID_CLIENT); }

// The y axis runs upward, so the menu bar sits at y = client height and the client at 0. A frame
// 300 high puts the bar at 280 and gives the client 280. In a frame only 12 high the bar shrinks
// to 12 and the client gets 0.
void LayoutFrame(WindowRecord& frame) {
    LONG clientHeight = frame.cy;
    if (WindowRecord* menu = FindWindow(ChildWithId(frame, FID_MENU))) {
        const LONG bar = std::min<LONG>(kMenuBarHeight, frame.cy);
        clientHeight = frame.cy - bar;
        WinSetWindowPos(menu->hwnd, 0, 0, clientHeight, frame.cx, bar, SWP_MOVE | SWP_SIZE);
    }
    if (HWND client = ClientOf(frame))
        WinSetWindowPos(client, 0, 0, 0, frame.cx, clientHeight, SWP_MOVE | SWP_SIZE);
}

// Climbs the parent chain and stops at the nearest frame. The climb ends at a pseudo window or an
// unknown handle, which gives 0.
HWND FrameOf(HWND hwnd) {
    for (WindowRecord* at = FindWindow(hwnd); at && !IsPseudoWindow(at->hwnd);
         at = FindWindow(at->parent))
        if (at->isFrame) return at->hwnd;
    return 0;
}

ULONG FrameAccelTable(HWND frame) {
    const WindowRecord* w = FindWindow(frame);
    return w && w->isFrame ? w->accelTable : 0;
}

}  // namespace pm

// The class, menu, accelerator table and icon are checked before any window is made, so those
// failures leave nothing to undo. Later failures destroy the frame, which takes the children made
// so far with it.
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, ULONG* pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG flClientStyle, HMODULE hmod, ULONG idResources,
                        HWND* phwndClient) {
    using namespace pm;
    // Cleared before the first check, so every early return leaves the caller with 0 instead of an
    // old handle.
    if (phwndClient) *phwndClient = 0;
    if (!RequireInitialized()) return 0;
    const ULONG flags = pflCreateFlags ? *pflCreateFlags : 0;
    const bool wantsClient = pszClientClass && *pszClientClass;
    if (hmod != 0) {
        SetError(kErrResourceNotFound, "Resources come from the program's own module only");
        return 0;
    }
    if (wantsClient && !FindClass(pszClientClass)) {
        SetError(kErrNoClass, std::string("No window class ") + pszClientClass);
        return 0;
    }
    const PmMenuTemplate* menu = nullptr;
    if (flags & FCF_MENU) {
        menu = PmFindMenu(idResources);
        if (!menu) {
            SetError(kErrResourceNotFound, "Menu " + std::to_string(idResources) + " not found");
            return 0;
        }
    }
    if ((flags & FCF_ACCELTABLE) && !PmFindAccelTable(idResources)) {
        SetError(kErrResourceNotFound,
                 "Accelerator table " + std::to_string(idResources) + " not found");
        return 0;
    }
    Image icon;
    if ((flags & FCF_ICON) && !LoadFrameIcon(idResources, &icon)) return 0;

    // Shown only once the frame and its children exist.
    const HWND frame = WinCreateWindow(hwndParent, WC_FRAME, pszTitle, flStyle & ~WS_VISIBLE, 0, 0,
                                       0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
    if (!frame) return 0;
    // The icon must be in the record before the frame is shown: SyncDisplayWindow hands it over
    // with ShowFrame and does not notice a later change.
    if (WindowRecord* f = FindWindow(frame)) {
        f->accelTable = (flags & FCF_ACCELTABLE) ? idResources : 0;
        f->hasIcon = (flags & FCF_ICON) != 0;
        f->icon = std::move(icon);
    }
    // The template travels as control data and reaches the menu window as the first parameter of
    // WM_CREATE. The menu goes on top of the frame's children and the client to the bottom.
    if (menu && !WinCreateWindow(frame, WC_MENU, "", WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP,
                                 FID_MENU, const_cast<PmMenuTemplate*>(menu), nullptr)) {
        DestroyWindowTree(frame);
        return 0;
    }
    if (wantsClient) {
        const HWND client =
            WinCreateWindow(frame, pszClientClass, "", flClientStyle | WS_VISIBLE, 0, 0, 0, 0,
                            frame, HWND_BOTTOM, FID_CLIENT, nullptr, nullptr);
        if (!client) {
            DestroyWindowTree(frame);
            return 0;
        }
        // Stored before the frame is shown, so handlers that run during WM_SHOW can already read
        // the handle through the caller's variable.
        if (phwndClient) *phwndClient = client;
    }
    if (flStyle & WS_VISIBLE) WinShowWindow(frame, TRUE);
    return frame;
}
