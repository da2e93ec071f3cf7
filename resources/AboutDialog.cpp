// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "resources/DialogItems.h"
#include "resources/Tables.h"
#include "resources/ids.h"

namespace resources {

namespace {

constexpr LONG kBlack = 0x000000;
constexpr LONG kContactRed = 0x7F0000;

// The credit and contact lines name no person and no address: the README
// that comes with the game is where players find help.
constexpr PmDlgItem kItems[] = {
    Label("pmSkreel 1.00", DT_CENTER, {38, 71, 78, 8}),
    Picture("#256", SS_ICON, {7, 64, 24, 17}),
    Label("Action game ", DT_CENTER, {43, 60, 64, 8}),
    Label("Written by the pmSkreel developers", DT_CENTER, {10, 43, 180, 8}, Foreground(kBlack)),
    OkButton({80, 5, 40, 16}),
#ifdef __EMSCRIPTEN__
    // The page has no README beside it: its help is the menu's and the page's.
    Label("Help: the Help menu, and the", DT_LEFT, {15, 34, 126, 8}, Foreground(kContactRed)),
    Label("page around the game.", DT_LEFT, {13, 25, 178, 8}, Foreground(kContactRed)),
#else
    Label("Help and news: see the README", DT_LEFT, {15, 34, 126, 8}, Foreground(kContactRed)),
    Label("that comes with the game.", DT_LEFT, {13, 25, 178, 8}, Foreground(kContactRed)),
#endif
    Picture("#25", SS_BITMAP, {135, 68, 62, 16}, IDB_LOGO),
};

}  // namespace

constexpr PmDlgTemplate kAboutDialog{IDD_ABOUT, 0, kDialogFrameStyle, 32, 32, 200, 88, "", kItems};

}  // namespace resources
