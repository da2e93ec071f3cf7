// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Making and unmaking window records, shared by plain and frame windows.
#pragma once

#include "pm/core/session.h"

namespace pm {

const WindowClass* FindClass(PCSZ name);
// The record only: no messages are sent.
WindowRecord* CreateWindowRecord(HWND parent, const WindowClass& cls, PCSZ text, ULONG style,
                                 LONG x, LONG y, LONG cx, LONG cy, HWND owner, HWND behind,
                                 ULONG id);
// WM_DESTROY to the window, then to its descendants; then they are gone.
bool DestroyWindowTree(HWND hwnd);

}  // namespace pm
