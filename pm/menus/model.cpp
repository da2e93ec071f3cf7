// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/menus/model.h"

namespace pm::menu {

namespace {

// Copies the template into a tree the menu owns, recursing through submenus, and searches that
// tree by id, by mnemonic or for the next selectable item. Results are pointers or indexes into
// the item vectors, so they hold only while those stay unchanged.
MenuNode FromTemplate(const PmMenuItem& item) {
    MenuNode node;
    node.style = item.style;
    node.attribute = item.attribute;
    node.id = item.id;
    node.label = ctl::ParseMnemonic(item.text ? item.text : "");
    for (const PmMenuItem& child : item.submenu) node.items.push_back(FromTemplate(child));
    return node;
}

}  // namespace

MenuNode BuildMenu(const PmMenuTemplate* menu) {
    MenuNode root;
    root.style = MIS_SUBMENU;
    if (menu == nullptr) return root;
    for (const PmMenuItem& item : menu->items) root.items.push_back(FromTemplate(item));
    return root;
}

MenuNode* FindItem(MenuNode& root, USHORT id, bool deep) {
    for (MenuNode& item : root.items) {
        if (item.id == id && !item.isSeparator()) return &item;
    }
    // A whole level is searched before any submenu, so with duplicate ids the shallower item wins
    // among one node's descendants.
    if (!deep) return nullptr;
    for (MenuNode& item : root.items) {
        if (MenuNode* found = FindItem(item, id, true)) return found;
    }
    return nullptr;
}

int NextSelectable(const MenuNode& menu, int from, int step) {
    const int count = int(menu.items.size());
    if (count == 0) return -1;
    int at = from < 0 ? (step > 0 ? -1 : count) : from;
    for (int tried = 0; tried < count; ++tried) {
        // Adding count keeps the remainder from going negative: with 3 items, 0 going -1 gives 2.
        // `from` itself is tried last, so a lone selectable item finds itself.
        at = (at + step + count) % count;
        if (menu.items[std::size_t(at)].isSelectable()) return at;
    }
    return -1;
}

int ItemByMnemonic(const MenuNode& menu, uint32_t key) {
    key = ctl::LowerAscii(key);
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuNode& item = menu.items[i];
        if (item.isSelectable() && key != 0 && ctl::MnemonicKey(item.label) == key) return int(i);
    }
    return -1;
}

}  // namespace pm::menu
