// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The menu bar: items chosen by mouse and keyboard post their command to the
// client, what cannot be chosen sends nothing, check marks move, and a
// modal dialog closes whatever was open.
#include <functional>
#include <ostream>
#include <vector>

#include "dialog_fixture.h"
#include "pm/menus/layout.h"
#include "pm/windows/frame.h"

namespace pmtest {
namespace {

using Command = std::pair<USHORT, USHORT>;

// Works the menu as a user would. The tree in root_ serves only to look up items and work out
// where they lie; clicks, keys and messages go to the real menu windows, and the outcome is read
// from the commands the client received and from which window is on top.
class MenuTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        root_ = pm::menu::BuildMenu(&kMenus[0]);
    }

    // The centre of `r` in `hwnd`, in frame pixels.
    POINTL Centre(HWND hwnd, const RECTL& r) const {
        // The mapping changes the point in place, from the window's own coordinates to the frame
        // pixels that headless clicks use.
        POINTL at{(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
        WinMapWindowPoints(hwnd, frame_, &at, 1);
        return at;
    }

    POINTL BarItem(int index) const {
        return Centre(menu_, pm::menu::BarItemRects(root_, pm::kMenuBarHeight)[std::size_t(index)]);
    }

    // The topmost window on the desktop: the newest open menu, if any.
    static HWND Topmost() { return WinQueryWindow(HWND_DESKTOP, QW_TOP); }
    // True for anything above the frame, so an open dialog would count as well.
    bool MenuOpen() const { return Topmost() != frame_; }

    // The centre of item `index` of the topmost open menu, which shows `menu`.
    POINTL PopupItem(const pm::menu::MenuNode& menu, int index) const {
        // Valid only while the topmost window really shows `menu`: the rectangles come from the
        // tree but are mapped from that window.
        return Centre(Topmost(), pm::menu::PopupItemRects(menu)[std::size_t(index)]);
    }

    void ClickAt(POINTL at) {
        // The click is only queued. Draining it opens or closes menus right away, so that the next
        // PopupItem sees the new topmost window.
        pm::headless::Click(at.x, at.y);
        Drain();
    }

    const pm::menu::MenuNode& Game() const { return root_.items[0]; }
    const pm::menu::MenuNode& Options() const { return root_.items[1]; }
    const pm::menu::MenuNode& Level() const { return root_.items[1].items[0]; }

    // TRUE searches the submenus too, and the mask 0xFFFF asks for every attribute bit.
    ULONG Attr(USHORT id) const {
        return LONGFROMMR(
            WinSendMsg(menu_, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(0xFFFF)));
    }

    pm::menu::MenuNode root_;
};

TEST_F(MenuTest, AClickedItemPostsItsCommandAndClosesTheMenu) {
    ClickAt(BarItem(0));
    ASSERT_TRUE(MenuOpen());
    ClickAt(PopupItem(Game(), 0));
    EXPECT_EQ(Commands(), (std::vector<Command>{{101, CMDSRC_MENU}}));
    EXPECT_FALSE(MenuOpen());
}

TEST_F(MenuTest, ANestedItemIsChosenThroughItsSubmenu) {
    ClickAt(BarItem(0));
    ClickAt(BarItem(1));  // another title while a menu is open: that one opens
    ClickAt(PopupItem(Options(), 0));
    // The submenu is now the topmost window, so positions are taken from it and no longer from the
    // Options menu.
    ClickAt(PopupItem(Level(), 2));
    EXPECT_EQ(Commands(), (std::vector<Command>{{213, CMDSRC_MENU}}));
    EXPECT_FALSE(MenuOpen());
}

TEST_F(MenuTest, SeparatorsSubmenusAndDisabledItemsSendNothing) {
    ClickAt(BarItem(0));
    ClickAt(PopupItem(Game(), 2));  // the separator
    // A press on a separator neither sends a command nor closes the menu.
    ASSERT_TRUE(MenuOpen());
    ClickAt(BarItem(1));
    ClickAt(BarItem(1));  // a second press on the open title closes it
    EXPECT_FALSE(MenuOpen());
    ClickAt(BarItem(1));
    ClickAt(PopupItem(Options(), 3));  // "~Screen", disabled
    // Relies on the menu still being open after the press on the disabled item, since the position
    // is taken from the topmost window.
    ClickAt(PopupItem(Options(), 1));  // separator
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, AClickOutsideClosesTheMenuAndGoesNowhereElse) {
    ClickAt(BarItem(0));
    ASSERT_TRUE(MenuOpen());
    // Leaves only the closing click to be counted below.
    Rec().log.clear();
    // A point in the client, away from the open menu. This press is used up by closing the menu;
    // the same press again reaches the client.
    ClickAt(POINTL{400, 100});
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(Rec().Count(client_, WM_BUTTON1DOWN), 0u);
    EXPECT_TRUE(Commands().empty());
    ClickAt(POINTL{400, 100});
    EXPECT_EQ(Rec().Count(client_, WM_BUTTON1DOWN), 1u)
        << "with the menu closed the client has the mouse";
}

// One action at the keyboard. `code` is a virtual key for Key, a character for Char and AltChar,
// and unused for AltTap.
struct KeyStep {
    enum Kind { Key, Char, AltTap, AltChar } kind;
    uint32_t code;
};
KeyStep K(USHORT vk) { return {KeyStep::Key, vk}; }
KeyStep C(char32_t c) { return {KeyStep::Char, c}; }
KeyStep Alt() { return {KeyStep::AltTap, 0}; }
KeyStep AltC(char32_t c) { return {KeyStep::AltChar, c}; }

struct KeyCase {
    const char* what;
    std::vector<KeyStep> keys;
    std::vector<Command> commands;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.what; }

class MenuKeyTest : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeyTest, ChoosesFromTheKeyboard) {
    // Each step is drained before the next, because what a key does depends on the menu state left
    // by the one before.
    for (const KeyStep& step : GetParam().keys) {
        switch (step.kind) {
        case KeyStep::Key: pm::headless::PressKey(USHORT(step.code)); break;
        case KeyStep::Char: pm::headless::PressChar(step.code); break;
        case KeyStep::AltTap:
            // Pressed and released with nothing in between, which is what activates the bar.
            pm::headless::PressKey(VK_ALT);
            pm::headless::ReleaseKey(VK_ALT);
            break;
        case KeyStep::AltChar:
            // The character arrives while Alt is down, so it is taken as a title's mnemonic. The
            // release afterwards must not count as a tap of Alt.
            pm::headless::PressKey(VK_ALT);
            pm::headless::PressChar(step.code);
            pm::headless::ReleaseKey(VK_ALT);
            break;
        }
        Drain();
    }
    EXPECT_EQ(Commands(), GetParam().commands) << GetParam().what;
    EXPECT_FALSE(MenuOpen()) << GetParam().what;
    // Whatever happened, the menu has let go of the keyboard.
    Rec().log.clear();
    // An active menu would use this key to move its selection. Reaching the client exactly once
    // shows that the menu no longer takes keys.
    pm::headless::PressKey(VK_UP);
    Drain();
    EXPECT_EQ(Rec().Count(client_, WM_CHAR), 1u) << GetParam().what;
}

// The 2 in each expected command is CMDSRC_MENU. Opening a menu by key selects its first item:
// after F10, the first Down opens on 101 and the second moves to 102, while Up from 101 wraps to
// 103. Moving also skips separators, as in the case that leaves the submenu and goes Down from its
// title straight to 203.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeyTest,
    ::testing::Values(
        KeyCase{"F10, Enter opens, Enter chooses the first",
                {K(VK_F10), K(VK_NEWLINE), K(VK_NEWLINE)},
                {{101, 2}}},
        KeyCase{
            "down opens and moves", {K(VK_F10), K(VK_DOWN), K(VK_DOWN), K(VK_ENTER)}, {{102, 2}}},
        KeyCase{"up wraps past the separator",
                {K(VK_F10), K(VK_DOWN), K(VK_UP), K(VK_NEWLINE)},
                {{103, 2}}},
        KeyCase{"Alt alone, right, into the submenu",
                {Alt(), K(VK_RIGHT), K(VK_DOWN), K(VK_RIGHT), K(VK_DOWN), K(VK_NEWLINE)},
                {{212, 2}}},
        KeyCase{"Alt+mnemonic, then mnemonics", {AltC('o'), C('l'), C('E')}, {{213, 2}}},
        KeyCase{"left wraps to the last title",
                {K(VK_F10), K(VK_LEFT), K(VK_DOWN), C('a')},
                {{305, 2}}},
        KeyCase{"left leaves a submenu, not the menu",
                {AltC('o'), C('l'), K(VK_LEFT), K(VK_DOWN), K(VK_NEWLINE)},
                {{203, 2}}},
        KeyCase{"a disabled item's mnemonic does nothing",
                {AltC('o'), C('s'), K(VK_ESC), K(VK_ESC)},
                {}},
        KeyCase{"escape steps out one level at a time",
                {K(VK_F10), K(VK_DOWN), K(VK_ESC), K(VK_ESC)},
                {}},
        KeyCase{"F10 again leaves", {K(VK_F10), K(VK_F10)}, {}},
        KeyCase{"Alt twice leaves", {Alt(), Alt()}, {}},
        KeyCase{"an unknown Alt+letter is not the menu's", {AltC('z')}, {}}));

TEST_F(MenuTest, AKeyPressedWithAltHeldDoesNotActivateTheBar) {
    pm::headless::PressKey(VK_ALT);
    // Any key between press and release spoils the tap, even one that types nothing.
    pm::headless::PressKey(VK_SHIFT);
    pm::headless::ReleaseKey(VK_ALT);
    Drain();
    Rec().log.clear();
    // With the bar active this would open a menu. It must arrive at the client as an ordinary key
    // instead.
    pm::headless::PressKey(VK_DOWN);
    Drain();
    EXPECT_EQ(Rec().Count(client_, WM_CHAR), 1u);
    EXPECT_FALSE(MenuOpen());
}

TEST_F(MenuTest, CheckMarksMoveAndAreSearchedForInSubmenusOnlyWhenAsked) {
    // Item 211 starts out checked in the menu's template.
    EXPECT_EQ(Attr(211), ULONG(MIA_CHECKED));
    // Not searched for below the bar: not found, nothing changes.
    EXPECT_FALSE(
        WinSendMsg(menu_, MM_SETITEMATTR, MPFROM2SHORT(211, FALSE), MPFROM2SHORT(MIA_CHECKED, 0)));
    EXPECT_EQ(Attr(211), ULONG(MIA_CHECKED));
    // The second parameter holds the mask, then the new value: MIA_CHECKED with 0 clears the mark,
    // MIA_CHECKED with MIA_CHECKED sets it. Bits outside the mask keep their state.
    EXPECT_TRUE(
        WinSendMsg(menu_, MM_SETITEMATTR, MPFROM2SHORT(211, TRUE), MPFROM2SHORT(MIA_CHECKED, 0)));
    // Setting one mark does not clear another, so moving a mark takes both calls.
    EXPECT_TRUE(WinSendMsg(menu_, MM_SETITEMATTR, MPFROM2SHORT(213, TRUE),
                           MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED)));
    EXPECT_EQ(Attr(211), 0u);
    EXPECT_EQ(Attr(213), ULONG(MIA_CHECKED));
    EXPECT_EQ(Attr(204), ULONG(MIA_DISABLED)) << "the mask leaves other bits alone";
    // An id that no item has is reported as a failure, even with the submenus searched.
    EXPECT_FALSE(
        WinSendMsg(menu_, MM_SETITEMATTR, MPFROM2SHORT(999, TRUE), MPFROM2SHORT(MIA_CHECKED, 0)));
}

// Dark pixels in the check column of each row of the open Level menu.
std::vector<int> CheckColumnInk(const pm::menu::MenuNode& level, HWND popup, HWND frame) {
    const pm::Image screen = pm::headless::Screenshot();
    std::vector<int> ink;
    // The counts come out in item order, one for each row.
    for (const RECTL& row : pm::menu::PopupItemRects(level)) {
        int dark = 0;
        for (LONG y = row.yBottom; y < row.yTop; ++y)
            for (LONG x = row.xLeft; x < row.xLeft + pm::menu::kCheckColumn; ++x) {
                POINTL at{x, y};
                // Rows are in the popup's coordinates but the screenshot is in frame pixels, so
                // each point is mapped before it is read.
                WinMapWindowPoints(popup, frame, &at, 1);
                // Dark means a lowest colour byte, the blue one, below 0x60. The comparison adds 1
                // or 0.
                dark += (RgbAt(screen, at.x, at.y) & 0xFF) < 0x60;
            }
        ink.push_back(dark);
    }
    return ink;
}

TEST_F(MenuTest, TheCheckMarkIsDrawnOnTheCheckedItemOnly) {
    // The mark moves from 211 to 212 before the menu is opened, so the drawing must follow the
    // changed attributes and not the template.
    WinSendMsg(menu_, MM_SETITEMATTR, MPFROM2SHORT(211, TRUE), MPFROM2SHORT(MIA_CHECKED, 0));
    WinSendMsg(menu_, MM_SETITEMATTR, MPFROM2SHORT(212, TRUE),
               MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED));
    ClickAt(BarItem(1));
    ClickAt(PopupItem(Options(), 0));
    const std::vector<int> ink = CheckColumnInk(Level(), Topmost(), frame_);
    // Items 211, 212 and 213, in that order.
    ASSERT_EQ(ink.size(), 3u);
    EXPECT_EQ(ink[0], 0);
    // A lower bound only, which leaves the exact shape of the mark free.
    EXPECT_GT(ink[1], 10);
    EXPECT_EQ(ink[2], 0);
}

// `deep` says whether submenus are searched for the id, and `chosen` is both the expected reply
// and whether a command follows.
struct SelectCase {
    USHORT id;
    BOOL deep;
    BOOL chosen;
};

std::ostream& operator<<(std::ostream& out, const SelectCase& c) {
    return out << "item " << c.id << (c.deep ? " anywhere" : " on the bar");
}

class MenuSelectTest : public MenuTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(MenuSelectTest, ChoosesOnlyWhatAClickCouldChoose) {
    const SelectCase& c = GetParam();
    // The reply comes at once, but the command is posted, so the queue is drained before the
    // commands are read.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu_, MM_SELECTITEM, MPFROM2SHORT(c.id, c.deep), MPVOID)),
              ULONG(c.chosen));
    Drain();
    const std::vector<Command> expected =
        c.chosen ? std::vector<Command>{{c.id, CMDSRC_MENU}} : std::vector<Command>{};
    EXPECT_EQ(Commands(), expected);
    // Choosing by message must leave no menu open on the screen.
    EXPECT_FALSE(MenuOpen());
}

// Item 213 appears twice to show that the search flag alone decides whether it is found.
INSTANTIATE_TEST_SUITE_P(Items, MenuSelectTest,
                         ::testing::Values(SelectCase{101, TRUE, TRUE}, SelectCase{213, TRUE, TRUE},
                                           SelectCase{213, FALSE, FALSE},  // below the bar
                                           SelectCase{100, TRUE, FALSE},   // a bar title: a submenu
                                           SelectCase{201, TRUE, FALSE},   // a submenu item
                                           SelectCase{MIT_NONE, TRUE, FALSE},  // separators
                                           SelectCase{204, TRUE, FALSE},       // disabled
                                           SelectCase{999, TRUE, FALSE}));

TEST_F(MenuTest, AnItemDisabledLaterCannotBeChosen) {
    // The bit is in both mask and value, so it is set.
    WinSendMsg(menu_, MM_SETITEMATTR, MPFROM2SHORT(101, TRUE),
               MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
    EXPECT_FALSE(WinSendMsg(menu_, MM_SELECTITEM, MPFROM2SHORT(101, TRUE), MPVOID));
    // The click must be refused just as the message was, since both ways of choosing have to
    // respect the attribute.
    ClickAt(BarItem(0));
    ClickAt(PopupItem(Game(), 0));
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, AModalDialogClosesTheOpenMenu) {
    ClickAt(BarItem(0));
    ASSERT_TRUE(MenuOpen());
    HWND below = 0;
    // The steps run from inside WinDlgBox, which returns only when the dialog ends, so they must
    // be installed before that call. `below` is captured by reference and read afterwards.
    script_.Then([&] {
        // The dialog is on top at this point. Had the popup stayed open, it would lie between the
        // dialog and the frame.
        below = WinQueryWindow(Topmost(), QW_NEXT);
        pm::headless::Click(BarItem(0).x, BarItem(0).y);  // the frame is disabled now
    });
    // Escape dismisses the dialog. Without this step nothing would end the modal loop.
    script_.Then([] { pm::headless::PressKey(VK_ESC); });
    script_.Install();
    WinDlgBox(HWND_DESKTOP, client_, WinDefDlgProc, 0, kBareDialog, nullptr);
    EXPECT_EQ(below, frame_) << "only the frame lies under the dialog";
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(Commands().empty());
}

}  // namespace
}  // namespace pmtest
