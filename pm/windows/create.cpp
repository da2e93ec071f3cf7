// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Window classes, and the birth and death of windows.
#include "pm/windows/create.h"

#include <algorithm>

#include "pm/core/errors.h"
#include "pm/core/tree.h"
#include "pm/windows/compositor.h"
#include "pm/windows/paint.h"

namespace pm {

namespace {

// The list runs from bottom to top. In [A, B, C], inserting X behind B takes B's place and gives
// [A, X, B, C]. A handle that is not a sibling is not found, and the child goes to the end, which
// is the top.
void InsertChild(WindowRecord& parent, HWND child, HWND behind) {
    auto& list = parent.children;
    if (behind == HWND_BOTTOM) {
        list.insert(list.begin(), child);
        return;
    }
    auto at = std::find(list.begin(), list.end(), behind);
    // Behind a sibling is just below it; anything else goes on top.
    list.insert(at == list.end() ? list.end() : at, child);
}

// Forgets everything that refers to a window on its way out.
void Unlink(WindowRecord& w) {
    // Handles kept in the session would otherwise outlive the record: focus, mouse capture, timers
    // and the modal stack. This runs before the record is erased.
    Session& s = Sess();
    if (s.focus == w.hwnd) s.focus = 0;
    if (s.capture == w.hwnd) s.capture = 0;
    std::erase_if(s.timers, [&](const Timer& t) { return t.hwnd == w.hwnd; });
    std::erase(s.modal, w.hwnd);
}

// The window hears WM_DESTROY while its children still exist, then the children go, and its own
// record is erased last. The destroying flag is set first so that a handler which destroys the
// same window again returns at once instead of recursing.
void DestroySubtree(HWND hwnd) {
    WindowRecord* w = FindWindow(hwnd);
    if (!w || w->destroying) return;
    w->destroying = true;
    WinSendMsg(hwnd, WM_DESTROY, MPVOID, MPVOID);
    // The handler ran arbitrary code, so the pointer is fetched anew before use, and again after
    // the children are gone.
    w = FindWindow(hwnd);
    if (!w) return;
    // Each destroyed child erases itself from the parent's list, so the loop must walk a copy.
    const std::vector<HWND> children = w->children;
    for (HWND child : children) DestroySubtree(child);
    w = FindWindow(hwnd);
    if (!w) return;
    Unlink(*w);
    if (WindowRecord* parent = FindWindow(w->parent)) std::erase(parent->children, hwnd);
    Sess().windows.erase(hwnd);
}

}  // namespace

// Fills the record, hands it to the session and links it into the parent's children. An unknown
// owner becomes 0, negative sizes become 0, and the id is cut to 16 bits: 65537 is stored as 1.
WindowRecord* CreateWindowRecord(HWND parentHandle, const WindowClass& cls, PCSZ text, ULONG style,
                                 LONG x, LONG y, LONG cx, LONG cy, HWND owner, HWND behind,
                                 ULONG id) {
    Session& s = Sess();
    WindowRecord* parent = RequireWindow(parentHandle);
    if (!parent) return nullptr;
    auto w = std::make_unique<WindowRecord>();
    w->hwnd = s.nextWindow++;
    w->serial = s.nextSerial++;
    w->proc = cls.proc;
    w->className = cls.name;
    w->parent = parentHandle;
    w->owner = FindWindow(owner) ? owner : 0;
    w->style = style;
    w->id = USHORT(id);
    w->x = x;
    w->y = y;
    w->cx = std::max<LONG>(cx, 0);
    w->cy = std::max<LONG>(cy, 0);
    w->text = text ? text : "";
    w->words.assign(cls.wordBytes, 0);
    w->isFrame = cls.name == WC_FRAME;
    // Only children of a pseudo window, such as the desktop, own a surface. It is these surfaces
    // that the compositor copies to the screen.
    if (IsPseudoWindow(parentHandle)) w->surface = std::make_unique<Surface>(w->cx, w->cy);
    // The raw pointer stays valid after the move, because the map holds the owning pointer and the
    // record itself does not move.
    WindowRecord* raw = w.get();
    s.windows[raw->hwnd] = std::move(w);
    InsertChild(*parent, raw->hwnd, behind);
    return raw;
}

// A missing class gives null without recording an error; callers put their own message to it.
const WindowClass* FindClass(PCSZ name) {
    if (!name) return nullptr;
    auto& classes = Sess().classes;
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : &it->second;
}

// Whether the window is top-level must be asked first, because its record is gone after
// DestroySubtree. A child's place in its parent is invalidated beforehand for the same reason: it
// needs the child's rectangle. For a top-level window the display is brought in line afterwards,
// which may choose another base or hide the frame.
bool DestroyWindowTree(HWND hwnd) {
    WindowRecord* w = RequireWindow(hwnd);
    if (!w) return false;
    if (IsPseudoWindow(hwnd)) {
        SetError(kErrInvalidHandle, "The desktop cannot be destroyed");
        return false;
    }
    const bool topLevel = IsTopLevel(*w);
    if (!topLevel && IsShowing(*w)) InvalidateUnder(*w);
    DestroySubtree(hwnd);
    if (topLevel) SyncDisplayWindow();
    return true;
}

}  // namespace pm

BOOL WinRegisterClass(HAB, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData) {
    if (!pm::RequireInitialized()) return FALSE;
    if (!pszClassName || !*pszClassName || !pfnWndProc) {
        pm::SetError(pm::kErrInvalidParameter, "A window class needs a name and a procedure");
        return FALSE;
    }
    auto& classes = pm::Sess().classes;
    // A second registration fails and leaves the first class as it was. Windows copy the procedure
    // and name from their class when they are created.
    if (classes.count(pszClassName)) {
        pm::SetError(pm::kErrClassExists,
                     std::string("Window class ") + pszClassName + " is already registered");
        return FALSE;
    }
    classes[pszClassName] = pm::WindowClass{pszClassName, pfnWndProc, flStyle, cbWindowData};
    return TRUE;
}

// The record is linked into the tree before WM_CREATE is sent, so the handler can already use its
// handle and create children under it. Painting and the display are seen to only after the window
// has accepted its creation.
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y,
                     LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                     PVOID pCtlData, PVOID pPresParams) {
    if (!pm::RequireInitialized()) return 0;
    const pm::WindowClass* cls = pm::FindClass(pszClass);
    if (!cls) {
        pm::SetError(pm::kErrNoClass,
                     std::string("No window class ") + (pszClass ? pszClass : "(null)"));
        return 0;
    }
    pm::WindowRecord* w = pm::CreateWindowRecord(hwndParent, *cls, pszName, flStyle, x, y, cx, cy,
                                                 hwndOwner, hwndInsertBehind, id);
    if (!w) return 0;
    const HWND hwnd = w->hwnd;
    // A window that answers WM_CREATE with TRUE refuses to be created.
    if (WinSendMsg(hwnd, WM_CREATE, MPFROMP(pCtlData), MPFROMP(pPresParams))) {
        // The handler may have destroyed the window itself before refusing, so it is destroyed
        // here only if it still exists.
        if (pm::FindWindow(hwnd)) pm::DestroyWindowTree(hwnd);
        pm::SetError(pm::kErrInvalidParameter,
                     std::string("Window of class ") + pszClass + " refused creation");
        return 0;
    }
    // WM_CREATE can also destroy the window and still answer FALSE; the caller then gets 0 and not
    // a dead handle.
    w = pm::FindWindow(hwnd);
    if (!w) return 0;
    // A window that is not showing needs no invalid area yet: SetVisible invalidates it, with its
    // descendants, when it or a hidden ancestor is shown.
    if (pm::IsShowing(*w)) {
        pm::InvalidateArea(*w, pm::WholeRect(*w), true);
        if (pm::IsTopLevel(*w)) pm::SyncDisplayWindow();
    }
    return hwnd;
}

BOOL WinDestroyWindow(HWND hwnd) { return pm::DestroyWindowTree(hwnd) ? TRUE : FALSE; }
