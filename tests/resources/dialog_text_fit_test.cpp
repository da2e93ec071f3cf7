// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Every text of the dialogs fits its control in the font it is drawn in, at
// one and a half pixels to the dialog unit across.
#include <gtest/gtest.h>

#include <string>

#include "pm/resource.h"
#include "resources/Resources.h"

namespace {

std::string Shown(const PmDlgItem& item) {
    std::string text = item.text;
    if (item.style & DT_MNEMONIC) std::erase(text, '~');
    return text;
}

bool IsText(const PmDlgItem& item) {
    const std::string windowClass = item.windowClass;
    if (windowClass == WC_BUTTON) return true;
    return windowClass == WC_STATIC && (item.style & 0xFF) == SS_TEXT;
}

TEST(DialogTexts, EachFitsItsControlsWidth) {
    int checked = 0;
    for (const PmDlgTemplate& dialog : SkreelResources().dialogs) {
        for (const PmDlgItem& item : dialog.items) {
            if (!IsText(item)) continue;
            const std::string text = Shown(item);
            const int width = PmDialogTextWidth(item.pres.font, text);
            ASSERT_GT(width, 0) << "no font to measure \"" << text << "\" with";
            EXPECT_LE(width, item.cx * 3 / 2) << "dialog " << dialog.id << ": \"" << text << "\"";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
