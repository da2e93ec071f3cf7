// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What a player sees: a dialog over the game window and an open menu, saved
// as pictures (dialog_over_window.png, menu_open.png in the working
// directory) and checked where the look is certain.
#include <string>

#include "dialog_fixture.h"
#include "pm/controls/look.h"
#include "pm/menus/layout.h"
#include "pm/windows/frame.h"

namespace pmtest {
namespace {

// Takes screenshots of the frame with a dialog or an open menu over it, saves them as PNG files
// and checks single pixels at computed places. The client is repainted in one flat grey first, so
// that whatever lies over it stands out. The dialog test takes its picture from a script step,
// since WinDlgBox does not return until the dialog ends; the menu test injects its keys and drains
// them before the shot.
class ScreenshotTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // A client that paints like the board: pale grey.
        Rec().reply = [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
            if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
            RECTL r;
            HPS hps = WinBeginPaint(hwnd, 0, &r);
            // WinBeginPaint stored the update rectangle in r; this replaces it with the whole
            // client.
            WinQueryWindowRect(hwnd, &r);
            WinFillRect(hps, &r, CLR_PALEGRAY);
            WinEndPaint(hps);
            return MRFROMLONG(0);
        };
        // The client was already drained once in the base SetUp, so it needs a new paint to show
        // the grey.
        WinInvalidateRect(client_, nullptr, FALSE);
        Drain();
    }

    static void Save(const pm::Image& image, const std::string& name) {
        std::string error;
        EXPECT_TRUE(pm::headless::SavePng(image, name, &error)) << error;
    }

    // The screenshot has the frame's size, so a point in frame coordinates is also a pixel
    // position in it.
    static POINTL InFrame(HWND hwnd, LONG x, LONG y, HWND frame) {
        POINTL at{x, y};
        WinMapWindowPoints(hwnd, frame, &at, 1);
        return at;
    }
};

TEST_F(ScreenshotTest, ADialogOverTheGameWindow) {
    pm::Image shot;
    RECTL dialog{};
    POINTL origin{};
    script_.Then([&] {
        WinSetFocus(HWND_DESKTOP, Item(kEntryId));
        Type(U"J\u00E9r\u00F4me");
    });
    // A step of its own, run at a later idle call, so the typed name can be handled and painted
    // before the shot. Escape then ends the loop that WinDlgBox is waiting in.
    script_.Then([&] {
        const HWND dlg = pm::headless::ActiveModal();
        WinQueryWindowRect(dlg, &dialog);
        origin = InFrame(dlg, 0, 0, frame_);
        shot = pm::headless::Screenshot();
        pm::headless::PressKey(VK_ESC);
    });
    script_.Install();
    WinDlgBox(HWND_DESKTOP, client_, WinDefDlgProc, 0, kNameDialog, nullptr);
    ASSERT_EQ(shot.width, kFrameCx);
    ASSERT_EQ(shot.height, kFrameCy);
    Save(shot, "dialog_over_window.png");
    EXPECT_EQ(RgbAt(shot, 5, 5), 0xCCCCCCu) << "the client beside the dialog";
    EXPECT_EQ(RgbAt(shot, origin.x + 8, origin.y + dialog.yTop - 8), pm::ctl::kFace)
        << "the dialog's face";
    EXPECT_EQ(RgbAt(shot, origin.x, origin.y), pm::ctl::kDarkShadow) << "its border";
    // xRight is the width, so this is the first column past the border. With the template's 52
    // units at 78 pixels and a width of 337, that is column 415, still inside the 593-pixel frame.
    EXPECT_EQ(RgbAt(shot, origin.x + dialog.xRight, origin.y), 0xCCCCCCu) << "nothing beyond it";
}

TEST_F(ScreenshotTest, AnOpenMenuWithItsSubmenu) {
    // A separate model built from the template the frame's menu uses, needed only to compute where
    // the items lie.
    const pm::menu::MenuNode root = pm::menu::BuildMenu(&kMenus[0]);
    pm::headless::PressKey(VK_ALT);
    pm::headless::PressChar('o');
    pm::headless::ReleaseKey(VK_ALT);
    pm::headless::PressKey(VK_RIGHT);  // "~Level" is highlighted: open it
    // Moves the highlight from Beginner to Intermediate, so the two rows must differ in colour
    // below.
    pm::headless::PressKey(VK_DOWN);
    Drain();
    const pm::Image shot = pm::headless::Screenshot();
    Save(shot, "menu_open.png");

    const RECTL title = pm::menu::BarItemRects(root, pm::kMenuBarHeight)[1];
    const POINTL titleAt = InFrame(menu_, title.xLeft + 3, title.yBottom + 4, frame_);
    EXPECT_EQ(RgbAt(shot, titleAt.x, titleAt.y), pm::ctl::kHighlight) << "the open title";
    // The submenu was opened last, so it is the topmost window.
    const HWND level = WinQueryWindow(HWND_DESKTOP, QW_TOP);
    // Item 1 of the bar is Options, its item 0 is Level, and rectangle 1 in that popup is
    // Intermediate. The sample is taken near the right edge, away from the start of the text.
    const RECTL second = pm::menu::PopupItemRects(root.items[1].items[0])[1];
    const POINTL hotAt = InFrame(level, second.xRight - 4, second.yBottom + 2, frame_);
    EXPECT_EQ(RgbAt(shot, hotAt.x, hotAt.y), pm::ctl::kHighlight)
        << "the highlight bar on Intermediate";
    const RECTL first = pm::menu::PopupItemRects(root.items[1].items[0])[0];
    const POINTL plainAt = InFrame(level, first.xRight - 4, first.yBottom + 2, frame_);
    EXPECT_EQ(RgbAt(shot, plainAt.x, plainAt.y), pm::ctl::kFace);
}

}  // namespace
}  // namespace pmtest
