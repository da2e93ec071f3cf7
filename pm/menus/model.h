// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A menu's items as the menu window keeps them: the template's tree with
// attributes that MM_SETITEMATTR can change.
#pragma once

#include <string>
#include <vector>

#include "pm/controls/look.h"
#include "pm/resource.h"

namespace pm::menu {

struct MenuNode {
    USHORT style = 0;
    USHORT attribute = 0;
    USHORT id = MIT_NONE;
    ctl::MnemonicText label;
    std::vector<MenuNode> items;

    bool isSubmenu() const { return (style & MIS_SUBMENU) != 0; }
    bool isSeparator() const { return (style & MIS_SEPARATOR) != 0; }
    bool isDisabled() const { return (attribute & MIA_DISABLED) != 0; }
    // Separators and disabled items cannot be highlighted from the keyboard.
    bool isSelectable() const { return !isSeparator() && !isDisabled(); }
    // What sends a command when chosen: not a submenu, separator or disabled item.
    bool isChoosable() const { return isSelectable() && !isSubmenu() && id != MIT_NONE; }
};

// The root's items are the menu bar.
MenuNode BuildMenu(const PmMenuTemplate* menu);

// The item with `id` among the root's items, and with `deep` also inside
// every submenu; null when there is none.
MenuNode* FindItem(MenuNode& root, USHORT id, bool deep);

// The index of the next selectable item after `from` going `step` (+1 or -1)
// with wrap-around; `from` -1 starts before the first item. -1 when none.
int NextSelectable(const MenuNode& menu, int from, int step);
// The selectable item whose mnemonic is `key` (lower case), or -1.
int ItemByMnemonic(const MenuNode& menu, uint32_t key);

}  // namespace pm::menu
