// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/controls/classes.h"

#include "pm/dialogs/dialog_window.h"
#include "pm/dialogs/message_box_icon.h"
#include "pm/menus/bar.h"
#include "pm/menus/popup.h"

namespace pm {

void RegisterControlClasses(HAB hab) {
    constexpr ULONG kStateWord = sizeof(void*);
    WinRegisterClass(hab, WC_STATIC, ctl::StaticProc, 0, kStateWord);
    WinRegisterClass(hab, WC_BUTTON, ctl::ButtonProc, 0, kStateWord);
    WinRegisterClass(hab, WC_LISTBOX, ctl::ListBoxProc, 0, kStateWord);
    WinRegisterClass(hab, WC_ENTRYFIELD, ctl::EntryFieldProc, 0, kStateWord);
    WinRegisterClass(hab, WC_MENU, menu::MenuBarProc, 0, kStateWord);
    menu::RegisterPopupClass(hab);
    dialog::RegisterDialogClass(hab);
    msgbox::RegisterCriticalIconClass(hab);
}

}  // namespace pm
