// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The program's resource module behind pm/resource.h: attached once at
// start-up, then looked up by id. (Decoding the pictures it holds is
// drawing's: drawing/decode_resource.h.)
#include "pm/resource.h"

namespace {

const PmResourceModule*& Attached() {
    static const PmResourceModule* module = nullptr;
    return module;
}

template <typename T>
const T* FindById(std::span<const T> items, ULONG id) {
    for (const T& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

}  // namespace

void PmAttachResources(const PmResourceModule* module) { Attached() = module; }

const PmBinaryResource* PmFindBitmap(ULONG id) {
    return Attached() ? FindById(Attached()->bitmaps, id) : nullptr;
}

const PmBinaryResource* PmFindPointer(ULONG id) {
    return Attached() ? FindById(Attached()->pointers, id) : nullptr;
}

const PmMenuTemplate* PmFindMenu(ULONG id) {
    return Attached() ? FindById(Attached()->menus, id) : nullptr;
}

const PmAccelTable* PmFindAccelTable(ULONG id) {
    return Attached() ? FindById(Attached()->accelTables, id) : nullptr;
}

const PmDlgTemplate* PmFindDialog(ULONG id) {
    return Attached() ? FindById(Attached()->dialogs, id) : nullptr;
}
