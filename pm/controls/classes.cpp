// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/controls/classes.h"

namespace pm {

// Binds four control classes to their window procedures, each window reserving extra bytes the
// size of one pointer (8 on a 64-bit build) for its state.
void RegisterControlClasses(HAB hab) {
    constexpr ULONG kStateWord = sizeof(void*);
    WinRegisterClass(hab, WC_STATIC, ctl::StaticProc, 0, kStateWord);
    WinRegisterClass(hab, WC_BUTTON, ctl::ButtonProc, 0, kStateWord);
    WinRegisterClass(hab, WC_LISTBOX, ctl::ListBoxProc, 0, kStateWord);
    WinRegisterClass(hab, WC_ENTRYFIELD, ctl::EntryFieldProc, 0, kStateWord);
}

}  // namespace pm
