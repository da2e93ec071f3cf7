// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The window procedures of the stand-in's own controls, the messages they
// understand beyond the public ones, and the registration of their classes.
#pragma once

#include "pm/pm.h"

namespace pm {

// Registers the controls' classes (WC_BUTTON, WC_STATIC, WC_ENTRYFIELD,
// WC_LISTBOX). WinInitialize calls it, and the like of every other
// sub-folder that has classes of its own.
void RegisterControlClasses(HAB hab);

}  // namespace pm

namespace pm::ctl {

MRESULT StaticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ListBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EntryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// An entry field with ES_MARGIN draws its frame in this many pixels around
// the text area its template gives; the dialog makes the window that much
// larger on every side.
constexpr LONG kEntryMargin = 3;

// WinSetDlgItemText: mp1 = the new UTF-8 text. A control that answers TRUE
// has taken the text on its own terms (an entry field applies its limit and
// selects the text when it has the focus); any other window gets the text
// set plainly.
constexpr ULONG kMsgSetItemText = 0x0F01;

}  // namespace pm::ctl
