// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Resources built into the executable: what a module (hmod 0, the program
// itself) offers the stand-in by id. The program attaches its own module once
// at start-up with PmAttachResources; GpiLoadBitmap, WinCreateStdWindow,
// WinDlgBox and the static controls then find them by id.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "pm/display.h"
#include "pm/pm.h"

// A binary resource: an OS/2 bitmap-array file (bitmaps) or a colour pointer
// file (icons), as the file's bytes.
struct PmBinaryResource {
    ULONG id;
    const unsigned char* data;
    std::size_t size;
};

struct PmMenuItem;

// The items of a submenu. A std::span<const PmMenuItem> cannot be a member
// of PmMenuItem itself: some standard libraries (libc++ 19) need the element
// type complete wherever the span's type is; this view needs it only where
// its items are reached, after PmMenuItem is complete.
class PmSubmenu {
public:
    constexpr PmSubmenu() = default;
    template <std::size_t N>
    constexpr PmSubmenu(const PmMenuItem (&items)[N]) : first_(items), count_(N) {}
    constexpr PmSubmenu(std::span<const PmMenuItem> items);
    constexpr operator std::span<const PmMenuItem>() const;
    constexpr const PmMenuItem* begin() const { return first_; }
    constexpr const PmMenuItem* end() const;
    constexpr bool empty() const { return count_ == 0; }

private:
    const PmMenuItem* first_ = nullptr;
    std::size_t count_ = 0;
};

// One item of a menu template. Separators carry MIS_SEPARATOR, id MIT_NONE
// and MIA_DISABLED; a submenu item carries MIS_SUBMENU and its items.
struct PmMenuItem {
    USHORT style;      // MIS_TEXT, MIS_SUBMENU or MIS_SEPARATOR
    USHORT attribute;  // MIA_CHECKED, MIA_DISABLED or 0
    USHORT id;
    PCSZ text;  // "~" marks the mnemonic
    PmSubmenu submenu;
};

constexpr PmSubmenu::PmSubmenu(std::span<const PmMenuItem> items)
    : first_(items.data()), count_(items.size()) {}
constexpr PmSubmenu::operator std::span<const PmMenuItem>() const { return {first_, count_}; }
constexpr const PmMenuItem* PmSubmenu::end() const { return first_ + count_; }

struct PmMenuTemplate {
    ULONG id;
    std::span<const PmMenuItem> items;  // the menu bar
};

struct PmAccelEntry {
    USHORT fs;  // AF_VIRTUALKEY or AF_CHAR
    USHORT key;
    USHORT cmd;
};

struct PmAccelTable {
    ULONG id;
    std::span<const PmAccelEntry> entries;
};

// A control of a dialog template. Positions and sizes are in dialog units,
// from the lower-left corner of the dialog. A static icon or bitmap names
// its resource in its text as "#id".
struct PmDlgItem {
    PCSZ windowClass;  // WC_STATIC, WC_BUTTON, WC_LISTBOX, WC_ENTRYFIELD
    PCSZ text;
    ULONG style;  // WS_*, SS_*, DT_*, BS_*, ES_*
    LONG x, y, cx, cy;
    USHORT id;
    PRESPARAMS pres;
};

struct PmDlgTemplate {
    ULONG id;           // the dialog's resource id, given to WinDlgBox
    USHORT frameId;     // the id of the dialog's frame window
    ULONG frameStyle;   // FS_DLGBORDER, WS_SAVEBITS, WS_CLIPSIBLINGS, WS_VISIBLE
    LONG x, y, cx, cy;  // relative to the desktop, dialog units
    PCSZ title;
    std::span<const PmDlgItem> items;
};

struct PmResourceModule {
    std::span<const PmBinaryResource> bitmaps;
    std::span<const PmBinaryResource> pointers;  // icons
    std::span<const PmMenuTemplate> menus;
    std::span<const PmAccelTable> accelTables;
    std::span<const PmDlgTemplate> dialogs;
};

// The program's own module (hmod 0). Replaces any earlier one.
void PmAttachResources(const PmResourceModule* module);

// Look-ups used by the stand-in; null when the module lacks the id.
const PmBinaryResource* PmFindBitmap(ULONG id);
const PmBinaryResource* PmFindPointer(ULONG id);
const PmMenuTemplate* PmFindMenu(ULONG id);
const PmAccelTable* PmFindAccelTable(ULONG id);
const PmDlgTemplate* PmFindDialog(ULONG id);

// ---- For tools and tests of the resources ------------------------------------

// The picture a colour pointer resource (an icon) shows on the desktop, as
// the window icon: opaque where it has colours, transparent where the screen
// shows through. False, with the reason in *error, when its bytes are not a
// well-formed colour pointer file.
bool PmPointerImage(const PmBinaryResource& pointer, pm::Image* image, std::string* error);

// How many pixels wide `utf8` is drawn in the font a dialog item's
// presentation parameter names (PmDlgItem::pres.font: "8.Helvetica", "8.",
// or null for the dialogs' default); 0 when there is no such font.
int PmDialogTextWidth(PCSZ presFont, std::string_view utf8);
