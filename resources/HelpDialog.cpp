// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "resources/DialogItems.h"
#include "resources/Tables.h"
#include "resources/ids.h"

namespace resources {

namespace {

// One list of help lines, scrolled with the keys or the wheel, as large as
// fits over the game window.
constexpr PmDlgItem kItems[] = {
    ListBox(IDC_HELPTEXT, "Help", {6, 26, 368, 178}),
    OkButton({165, 5, 50, 16}),
};

}  // namespace

constexpr PmDlgTemplate kHelpDialog{IDD_HELP, 100, kDialogFrameStyle, 4, 4, 380, 210, "", kItems};

}  // namespace resources
