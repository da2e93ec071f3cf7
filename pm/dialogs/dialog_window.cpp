// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/dialogs/dialog_window.h"

#include <cstring>

#include "pm/controls/classes.h"
#include "pm/core/tree.h"
#include "pm/dialogs/face.h"

namespace pm::dialog {

namespace {

// Creates dialog windows with their controls, ties a DialogState to each one and walks its
// controls in tab order. CreateDialogWindow allocates the state and passes it as creation data;
// WM_CREATE stores it in the window word, and WM_DESTROY frees it. Other code reaches it through
// DialogStateOf, which asks the window with a private message. The class must be registered before
// the first dialog is created.
constexpr PCSZ kDialogClass = "PmDialog";
// Asks a window for its dialog state: only the dialog class answers.
constexpr ULONG kMsgDialogState = 0x0F20;

// Everything but WM_CREATE goes to the dialog procedure; the state is freed
// after the procedure has seen WM_DESTROY.
MRESULT DialogClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The creation data arrives in mp1. The dialog procedure can't be called yet, as it is found
    // through this state; FALSE lets the creation go on.
    if (msg == WM_CREATE) {
        WinSetWindowPtr(hwnd, 0, PVOIDFROMMP(mp1));
        return MRFROMLONG(FALSE);
    }
    auto* state = static_cast<DialogState*>(WinQueryWindowPtr(hwnd, 0));
    if (state == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    // Answered before the procedure is called, so a dialog procedure does not see this message.
    if (msg == kMsgDialogState) return MRFROMP(state);
    const MRESULT result = state->proc(hwnd, msg, mp1, mp2);
    if (msg == WM_DESTROY) {
        delete state;
        // With the word cleared, a later message takes the null branch above instead of using the
        // freed state.
        WinSetWindowPtr(hwnd, 0, nullptr);
    }
    return result;
}

bool SameClass(PCSZ a, PCSZ b) { return a && b && std::strcmp(a, b) == 0; }

// An entry field's frame lies around the text area its layout gives.
ItemLayout WithMargin(const ItemLayout& item) {
    ItemLayout out = item;
    if (SameClass(item.windowClass, WC_ENTRYFIELD) && (item.style & ES_MARGIN)) {
        // The origin moves out by one margin and the size grows by two, so the text area itself
        // stays where the layout put it.
        out.x -= ctl::kEntryMargin;
        out.y -= ctl::kEntryMargin;
        out.cx += 2 * ctl::kEntryMargin;
        out.cy += 2 * ctl::kEntryMargin;
    }
    return out;
}

// The tab stop style is the one given at creation, but visibility and enabling are asked anew each
// time, so a control hidden or disabled later is passed over.
bool TakesTab(const DialogItem& item) {
    return (item.style & WS_TABSTOP) && WinIsWindowVisible(item.hwnd) &&
           WinIsWindowEnabled(item.hwnd);
}

}  // namespace

void RegisterDialogClass(HAB hab) {
    // The extra window bytes hold the DialogState pointer at offset 0.
    WinRegisterClass(hab, kDialogClass, DialogClassProc, 0, sizeof(void*));
}

DialogState* DialogStateOf(HWND hwnd) {
    if (hwnd == NULLHANDLE || !WinIsWindow(NULLHANDLE, hwnd)) return nullptr;
    return static_cast<DialogState*>(
        PVOIDFROMMR(WinSendMsg(hwnd, kMsgDialogState, MPVOID, MPVOID)));
}

HWND CreateDialogWindow(const DialogLayout& layout, HWND owner, PFNWP proc) {
    auto* state = new DialogState;
    state->proc = proc;
    const HWND dlg = WinCreateWindow(HWND_DESKTOP, kDialogClass, layout.title.c_str(),
                                     layout.frameStyle, layout.x, layout.y, layout.cx, layout.cy,
                                     owner, HWND_TOP, layout.frameId, state, nullptr);
    if (dlg == NULLHANDLE) {
        delete state;
        return NULLHANDLE;
    }
    // A control placed over the edge (the High Scores caption at x 0) must
    // not paint the border away.
    if (WindowRecord* w = FindWindow(dlg)) w->childMargin = DialogBorderWidth(layout.frameStyle);
    for (const ItemLayout& item : layout.items) {
        const ItemLayout placed = WithMargin(item);
        // A copy, because placed is const and the creation call takes a pointer that is not.
        PRESPARAMS pres = placed.pres;
        const HWND control = WinCreateWindow(dlg, placed.windowClass, placed.text.c_str(),
                                             placed.style, placed.x, placed.y, placed.cx, placed.cy,
                                             dlg, HWND_TOP, placed.id, nullptr, &pres);
        // A control that can't be created is left out of the tab order, and the dialog still opens
        // with the others.
        if (control == NULLHANDLE) continue;
        state->items.push_back(
            DialogItem{control, SameClass(placed.windowClass, WC_BUTTON), placed.style});
    }
    return dlg;
}

HWND FirstTabStop(const DialogState& state) {
    for (const DialogItem& item : state.items) {
        if (TakesTab(item)) return item.hwnd;
    }
    return NULLHANDLE;
}

HWND NextTabStop(const DialogState& state, HWND focus, int step) {
    const int count = int(state.items.size());
    int at = -1;
    for (int i = 0; i < count; ++i) {
        if (state.items[std::size_t(i)].hwnd == focus) at = i;
    }
    // When the focus is on none of the items, start just outside the list: with 4 items, step +1
    // goes from -1 to 0, and step -1 goes from 4 to 3.
    if (at < 0) at = step > 0 ? -1 : count;
    for (int tried = 0; tried < count; ++tried) {
        // Adding count keeps the dividend from going negative: from item 0 of 4, step -1 gives (0
        // - 1 + 4) % 4 = 3. The last try lands on the starting item, so a lone tab stop finds
        // itself. With no items the loop doesn't run, and there is no division by zero.
        at = (at + step + count) % count;
        if (TakesTab(state.items[std::size_t(at)])) return state.items[std::size_t(at)].hwnd;
    }
    return NULLHANDLE;
}

}  // namespace pm::dialog
