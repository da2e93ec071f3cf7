// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "resources/DialogItems.h"
#include "resources/Tables.h"
#include "resources/ids.h"

namespace resources {

namespace {

constexpr LONG kBlack = 0x000000;
constexpr LONG kTitleRed = 0xFF0000;
constexpr LONG kSkillBlue = 0x00007E;

// A column header over each list; the small face keeps it within its 6
// units of height. The last two have ids of their own, the first none.
constexpr PmDlgItem ColumnHeader(Box box, USHORT id = MIT_NONE) {
    return Label("Level  Name", DT_LEFT, box, Foreground(kBlack, "8.Helvetica"), id);
}

constexpr PmDlgItem SkillLabel(PCSZ text, Box box) {
    return Label(text, DT_LEFT, box, Foreground(kSkillBlue));
}

// The lists' window texts are never shown; the labels beside them are.
constexpr PmDlgItem kItems[] = {
    OkButton({8, 8, 51, 14}),
    ListBox(IDC_BEGINNERLIST, "Beginner", {68, 136, 112, 58}, {PP_NONE, PP_NONE, "8."}),
    ListBox(IDC_INTERMEDIATELIST, "Sample", {68, 70, 112, 56}),
    ListBox(IDC_EXPERTLIST, "Sample", {68, 5, 112, 58}),
    Label("High Scores", DT_CENTER, {0, 200, 69, 8}, Foreground(kTitleRed)),
    SkillLabel("Intermediate", {8, 120, 53, 8}),
    SkillLabel("Beginner", {8, 184, 45, 8}),
    SkillLabel("Expert", {7, 53, 42, 8}),
    ColumnHeader({68, 194, 47, 6}),
    ColumnHeader({68, 128, 47, 6}, 104),
    ColumnHeader({68, 63, 47, 6}, 105),
};

}  // namespace

constexpr PmDlgTemplate kHighScoresDialog{
    IDD_HIGHSCORES, 100, kDialogFrameStyle, 14, -37, 191, 215, "", kItems};

}  // namespace resources
