// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Reading and changing a window's own data: text, words, style, id, its
// place among its relatives.
#include "pm/windows/query.h"

#include <algorithm>
#include <cstring>

#include "pm/core/errors.h"
#include "pm/core/tree.h"
#include "pm/core/utf8.h"
#include "pm/windows/compositor.h"
#include "pm/windows/paint.h"

namespace {

// The window word of `bytes` bytes at `index`, or null (and an error) when
// it does not fit in the class's window words.
unsigned char* WordAt(HWND hwnd, LONG index, std::size_t bytes) {
    // The sign is tested before the index is converted to an unsigned type. With 8 bytes of window
    // words, a 4-byte value fits at index 4 but not at index 5.
    pm::WindowRecord* w = pm::RequireWindow(hwnd);
    if (!w) return nullptr;
    if (index < 0 || std::size_t(index) + bytes > w->words.size()) {
        pm::SetError(pm::kErrInvalidParameter,
                     "Window word " + std::to_string(index) + " out of range");
        return nullptr;
    }
    return w->words.data() + index;
}

// Copies byte by byte because an index need not be aligned for T. When the word does not exist the
// result is zero, the same as a stored zero; only the recorded error tells them apart.
template <typename T>
T ReadWord(HWND hwnd, LONG index) {
    T value{};
    if (const unsigned char* at = WordAt(hwnd, index, sizeof(T)))
        std::memcpy(&value, at, sizeof(T));
    return value;
}

// The range is checked for the whole value before a byte is written, so a failed call changes
// nothing.
template <typename T>
BOOL WriteWord(HWND hwnd, LONG index, T value) {
    unsigned char* at = WordAt(hwnd, index, sizeof(T));
    if (!at) return FALSE;
    std::memcpy(at, &value, sizeof(T));
    return TRUE;
}

// Next means lower in the stacking order and previous means higher. In the list [A, B, C], the
// next of B is A and the previous is C. At either end the result is 0.
HWND SiblingAt(const pm::WindowRecord& w, LONG cmd) {
    const pm::WindowRecord* parent = pm::FindWindow(w.parent);
    if (!parent) return 0;
    const auto& list = parent->children;  // bottom first
    const auto at = std::find(list.begin(), list.end(), w.hwnd);
    if (at == list.end()) return 0;
    if (cmd == QW_NEXT) return at == list.begin() ? 0 : *(at - 1);
    return at + 1 == list.end() ? 0 : *(at + 1);
}

}  // namespace

// A window being destroyed no longer counts, although its record exists until its children are
// gone. A WM_DESTROY handler therefore gets FALSE for its own window.
BOOL WinIsWindow(HAB, HWND hwnd) {
    const pm::WindowRecord* w = pm::FindWindow(hwnd);
    return w && !pm::IsPseudoWindow(hwnd) && !w->destroying ? TRUE : FALSE;
}

// A null text is stored as an empty one. Only the window itself is invalidated, not its children.
// For a top-level window the sync also passes a changed title to the display.
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
    pm::WindowRecord* w = pm::RequireWindow(hwnd);
    if (!w || pm::IsPseudoWindow(hwnd)) return FALSE;
    w->text = pszText ? pszText : "";
    // Controls show their text: they draw it again.
    pm::InvalidateArea(*w, pm::WholeRect(*w), false);
    if (pm::IsTopLevel(*w)) pm::SyncDisplayWindow();
    return TRUE;
}

// One byte of the buffer is kept for the terminator, so a buffer of 5 takes at most 4 bytes of
// text. The result counts bytes, not characters, and leaves out the terminator.
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PSZ pchBuffer) {
    const pm::WindowRecord* w = pm::RequireWindow(hwnd);
    if (!w || !pchBuffer || cchBufferMax <= 0) {
        // Even when the handle is bad, a usable buffer is left holding an empty string.
        if (pchBuffer && cchBufferMax > 0) *pchBuffer = '\0';
        return 0;
    }
    const std::string_view text = pm::Utf8Prefix(w->text, std::size_t(cchBufferMax - 1));
    std::memcpy(pchBuffer, text.data(), text.size());
    pchBuffer[text.size()] = '\0';
    return LONG(text.size());
}

BOOL WinQueryWindowRect(HWND hwnd, RECTL* prclDest) {
    const pm::WindowRecord* w = pm::RequireWindow(hwnd);
    if (!w || !prclDest) return FALSE;
    *prclDest = pm::WholeRect(*w);
    return TRUE;
}

// Asks whether the window is showing, not just whether its own visible bit is set. An unknown
// handle gives FALSE.
BOOL WinIsWindowVisible(HWND hwnd) {
    const pm::WindowRecord* w = pm::FindWindow(hwnd);
    return w && pm::IsShowing(*w) ? TRUE : FALSE;
}

// WM_ENABLE is sent only when the state really changes; setting the same state again succeeds
// silently.
BOOL WinEnableWindow(HWND hwnd, BOOL fNewEnabled) {
    pm::WindowRecord* w = pm::RequireWindow(hwnd);
    if (!w || pm::IsPseudoWindow(hwnd)) return FALSE;
    const bool wasEnabled = !(w->style & WS_DISABLED);
    if (fNewEnabled)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (wasEnabled != bool(fNewEnabled)) {
        // A disabled window must not go on receiving the mouse, so a capture held by it or by a
        // descendant is dropped before the message is sent.
        if (!fNewEnabled && pm::Sess().capture && pm::IsInSubtree(pm::Sess().capture, hwnd))
            pm::Sess().capture = 0;
        WinSendMsg(hwnd, WM_ENABLE, MPFROMSHORT(fNewEnabled ? TRUE : FALSE), MPVOID);
    }
    return TRUE;
}

// Looks only at the window's own bit; a disabled parent does not make its children count as
// disabled here.
BOOL WinIsWindowEnabled(HWND hwnd) {
    const pm::WindowRecord* w = pm::FindWindow(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// Children are stored bottom first, so the top one is the last in the list. A missing relative
// gives 0, as does a bad handle or command, which also records an error.
HWND WinQueryWindow(HWND hwnd, LONG cmd) {
    const pm::WindowRecord* w = pm::RequireWindow(hwnd);
    if (!w) return 0;
    switch (cmd) {
    case QW_PARENT: return w->parent;
    case QW_OWNER: return w->owner;
    case QW_NEXT:
    case QW_PREV: return SiblingAt(*w, cmd);
    case QW_TOP: return w->children.empty() ? 0 : w->children.back();
    case QW_BOTTOM: return w->children.empty() ? 0 : w->children.front();
    default:
        pm::SetError(pm::kErrInvalidParameter,
                     "Unknown WinQueryWindow command " + std::to_string(cmd));
        return 0;
    }
}

// Searches direct children only, from the bottom up. Not finding the id gives 0 and records no
// error.
HWND WinWindowFromID(HWND hwndParent, ULONG id) {
    const pm::WindowRecord* parent = pm::RequireWindow(hwndParent);
    if (!parent) return 0;
    for (HWND child : parent->children)
        if (const pm::WindowRecord* c = pm::FindWindow(child); c && c->id == id) return child;
    return 0;
}

USHORT WinQueryWindowUShort(HWND hwnd, LONG index) {
    // QWS_ID selects a field of the record, not an offset into the window words, so it must be
    // caught before the range check in WordAt.
    if (index == QWS_ID) {
        const pm::WindowRecord* w = pm::RequireWindow(hwnd);
        return w ? w->id : 0;
    }
    return ReadWord<USHORT>(hwnd, index);
}

ULONG WinQueryWindowULong(HWND hwnd, LONG index) {
    if (index == QWL_STYLE) {
        const pm::WindowRecord* w = pm::RequireWindow(hwnd);
        return w ? w->style : 0;
    }
    return ReadWord<ULONG>(hwnd, index);
}

// Setting the style only stores the bits: unlike WinShowWindow and WinEnableWindow, it invalidates
// nothing and sends no WM_SHOW or WM_ENABLE.
BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul) {
    if (index == QWL_STYLE) {
        pm::WindowRecord* w = pm::RequireWindow(hwnd);
        if (!w || pm::IsPseudoWindow(hwnd)) return FALSE;
        w->style = ul;
        return TRUE;
    }
    return WriteWord<ULONG>(hwnd, index, ul);
}

// A pointer takes sizeof(PVOID) bytes of window words, so the class must have been registered with
// at least that many beyond the index. Otherwise the result is null.
PVOID WinQueryWindowPtr(HWND hwnd, LONG index) { return ReadWord<PVOID>(hwnd, index); }

BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p) { return WriteWord<PVOID>(hwnd, index, p); }

namespace pm {

// The resource id is kept apart from the window id, which is only 16 bits wide and is what
// WinWindowFromID searches for.
void SetWindowResourceId(HWND hwnd, ULONG id) {
    if (WindowRecord* w = RequireWindow(hwnd)) w->resourceId = id;
}

// Unlike the setter, this records no error for an unknown window; it gives 0, which is also the
// answer when 0 was stored.
ULONG WindowResourceId(HWND hwnd) {
    const WindowRecord* w = FindWindow(hwnd);
    return w ? w->resourceId : 0;
}

}  // namespace pm
