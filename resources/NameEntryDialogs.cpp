// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The two dialogs that ask a player's name: one for a place in a skill's
// top 20, one for a level's best time. BestLevelDlgProc runs both and finds
// the name in entry field 111.
#include "resources/DialogItems.h"
#include "resources/Tables.h"
#include "resources/ids.h"

namespace resources {

namespace {

constexpr PmDlgItem NamePrompt(Box box) {
    return Label("Please Enter Your Name", DT_CENTER, box, Foreground(0x000000));
}

constexpr PmDlgItem kTop20Items[] = {
    OkButton({89, 5, 54, 15}),
    Label("Congratulations ! That Score makes the Top 20", DT_LEFT | DT_VCENTER, {8, 50, 204, 8}),
    NamePrompt({63, 37, 104, 8}),
    EntryField(IDC_NAMEENTRY, {50, 25, 129, 8}),
};

constexpr PmDlgItem kBestTimeItems[] = {
    OkButton({89, 5, 54, 15}),
    Label("Congratulations !", DT_LEFT | DT_VCENTER, {77, 67, 73, 8}),
    NamePrompt({62, 38, 104, 8}),
    EntryField(IDC_NAMEENTRY, {49, 26, 129, 8}),
    Label("That is a new Best time for this level.", DT_LEFT | DT_MNEMONIC, {36, 58, 169, 8},
          kNoPresentation, 101),
};

}  // namespace

constexpr PmDlgTemplate kTop20NameDialog{IDD_TOP20NAME, 100, kDialogFrameStyle, 52, 49, 225, 65, "",
                                         kTop20Items};
constexpr PmDlgTemplate kBestTimeNameDialog{
    IDD_BESTTIMENAME, 100, kDialogFrameStyle, 52, 32, 225, 82, "", kBestTimeItems};

}  // namespace resources
