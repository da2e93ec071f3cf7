// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The tables the resource module is put together from, one file each.
#pragma once

#include "pm/resource.h"

namespace resources {

extern const PmMenuTemplate kMainMenu;
extern const PmAccelTable kMainAccelTable;
extern const PmDlgTemplate kAboutDialog;
extern const PmDlgTemplate kHighScoresDialog;
extern const PmDlgTemplate kTop20NameDialog;
extern const PmDlgTemplate kBestTimeNameDialog;
extern const PmDlgTemplate kHelpDialog;

}  // namespace resources
