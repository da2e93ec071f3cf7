// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Modal dialogs from templates, driven by injected keys: start-up and focus,
// the entry field's notifications, Enter, Escape and Tab, the text limit and
// the query length, placement over the owner, and the nested loop.
#include <cstring>
#include <ostream>
#include <string>

#include "dialog_fixture.h"
#include "pm/core/errors.h"

namespace pmtest {
namespace {

// What a name-entry procedure like the game's saw.
struct NameLog {
    PVOID initParam = nullptr;
    HWND initCandidate = 0;
    std::vector<USHORT> notifications;  // EN_* codes from the entry field
    std::vector<USHORT> commands;
    std::function<void(HWND)> onCommand;  // runs before the dialog is dismissed
};
NameLog& Log() {
    static NameLog log;
    return log;
}

// The name lives in the record the create parameter points to: it starts the
// field whenever the field gets the focus and takes the field's text back.
MRESULT NameDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    static char* name = nullptr;
    switch (msg) {
    case WM_INITDLG:
        Log().initParam = PVOIDFROMMP(mp2);
        Log().initCandidate = HWNDFROMMP(mp1);
        name = static_cast<char*>(PVOIDFROMMP(mp2));
        WinSendDlgItemMsg(dlg, kEntryId, EM_SETTEXTLIMIT, MPFROMSHORT(20), MPVOID);
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, kEntryId));
        return MRFROMLONG(TRUE);
    case WM_CONTROL:
        if (SHORT1FROMMP(mp1) == kEntryId) {
            Log().notifications.push_back(SHORT2FROMMP(mp1));
            if (SHORT2FROMMP(mp1) == EN_SETFOCUS) WinSetDlgItemText(dlg, kEntryId, name);
        }
        return MRFROMLONG(0);
    case WM_COMMAND:
        Log().commands.push_back(SHORT1FROMMP(mp1));
        WinQueryDlgItemText(dlg, kEntryId, 20, name);
        if (Log().onCommand) Log().onCommand(dlg);
        WinDismissDlg(dlg, SHORT1FROMMP(mp1));
        return MRFROMLONG(0);
    default: return WinDefDlgProc(dlg, msg, mp1, mp2);
    }
}

class DialogTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Log() = NameLog{};
        std::strcpy(name_, "Previous");
    }

    ULONG RunNameDialog() {
        script_.Install();
        return WinDlgBox(HWND_DESKTOP, client_, NameDlgProc, 0, kNameDialog, name_);
    }

    HWND Entry() const { return Item(kEntryId); }
    std::string EntryText() const { return TextOf(Entry()); }
    std::pair<int, int> Selection() const {
        const ULONG sel = LONGFROMMR(WinSendMsg(Entry(), EM_QUERYSEL, MPVOID, MPVOID));
        return {int(sel & 0xFFFF), int(sel >> 16)};
    }

    char name_[22] = {};
};

TEST_F(DialogTest, OpensWithTheRecordsNameSelectedInTheFocusedField) {
    HWND entry = 0;
    bool ownerEnabled = true;
    script_.Then([&] {
        entry = Entry();
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), entry);
        EXPECT_EQ(EntryText(), "Previous");
        EXPECT_EQ(Selection(), std::make_pair(0, 8));
        EXPECT_EQ(Log().initCandidate, Item(DID_OK)) << "the first tab stop";
        ownerEnabled = WinIsWindowEnabled(frame_);
        EXPECT_EQ(pm::headless::DialogResourceId(pm::headless::ActiveModal()), kNameDialog);
        pm::headless::PressKey(VK_ESC);
    });
    EXPECT_EQ(RunNameDialog(), ULONG(DID_CANCEL));

    EXPECT_EQ(Log().initParam, name_);
    ASSERT_FALSE(Log().notifications.empty());
    EXPECT_EQ(Log().notifications.front(), EN_SETFOCUS);
    EXPECT_FALSE(ownerEnabled) << "the owner's frame takes no input while the dialog runs";
    EXPECT_TRUE(WinIsWindowEnabled(frame_));
    EXPECT_FALSE(WinIsWindow(hab_, entry));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client_);
    EXPECT_EQ(pm::headless::ActiveModal(), 0u);
    EXPECT_STREQ(name_, "Previous");
}

TEST_F(DialogTest, TabAwayAndBackResetsTheFieldToTheRecord) {
    std::vector<USHORT> seen;
    script_.Then([&] { Type(U"xyz"); });
    script_.Then([&] {
        EXPECT_EQ(EntryText(), "xyz");
        pm::headless::PressKey(VK_TAB);
    });
    script_.Then([&] {
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Item(DID_OK));
        pm::headless::PressKey(VK_TAB);
    });
    script_.Then([&] {
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Entry());
        EXPECT_EQ(EntryText(), "Previous");
        EXPECT_EQ(Selection(), std::make_pair(0, 8));
        pm::headless::PressKey(VK_BACKTAB);
    });
    script_.Then([&] {
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Item(DID_OK));
        pm::headless::PressKey(VK_ESC);
    });
    RunNameDialog();
    const std::vector<USHORT> expected{EN_SETFOCUS, EN_KILLFOCUS, EN_SETFOCUS, EN_KILLFOCUS};
    std::vector<USHORT> focusOnly;
    for (USHORT code : Log().notifications)
        if (code == EN_SETFOCUS || code == EN_KILLFOCUS) focusOnly.push_back(code);
    EXPECT_EQ(focusOnly, expected);
    EXPECT_STREQ(name_, "Previous") << "the field was reset before the dialog ended";
}

struct EndKey {
    USHORT vk;
    ULONG result;
};
std::ostream& operator<<(std::ostream& out, const EndKey& k) { return out << "key " << k.vk; }

class DialogEndKeyTest : public DialogTest, public ::testing::WithParamInterface<EndKey> {};

TEST_P(DialogEndKeyTest, StoresTheTypedName) {
    script_.Then([&] { Type(U"Ann"); });
    script_.Then([&] { pm::headless::PressKey(GetParam().vk); });
    EXPECT_EQ(RunNameDialog(), GetParam().result);
    EXPECT_EQ(Log().commands, std::vector<USHORT>{USHORT(GetParam().result)});
    EXPECT_STREQ(name_, "Ann");
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogEndKeyTest,
                         ::testing::Values(EndKey{VK_NEWLINE, DID_OK}, EndKey{VK_ENTER, DID_OK},
                                           EndKey{VK_ESC, DID_CANCEL}));

struct LimitCase {
    const char* what;
    std::u32string typed;
    std::string field;   // what the field holds: at most 20 bytes
    std::string stored;  // what a 20-byte query keeps: at most 19 bytes
};
std::ostream& operator<<(std::ostream& out, const LimitCase& c) { return out << c.what; }

std::string Times(int n, const std::string& s) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class DialogLimitTest : public DialogTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(DialogLimitTest, TakesTwentyBytesAndStoresWholeCharactersInNineteen) {
    script_.Then([&] { Type(GetParam().typed); });
    script_.Then([&] {
        EXPECT_EQ(EntryText(), GetParam().field);
        pm::headless::PressKey(VK_NEWLINE);
    });
    RunNameDialog();
    EXPECT_EQ(std::string(name_), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DialogLimitTest,
    ::testing::Values(LimitCase{"ASCII", U"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrst",
                                "abcdefghijklmnopqrs"},
                      LimitCase{"two-byte letters", std::u32string(22, U'\u00E9'),
                                Times(10, "\xC3\xA9"), Times(9, "\xC3\xA9")},
                      // What the field shows is what is kept.
                      LimitCase{"three-byte signs", std::u32string(21, U'\u20AC'),
                                Times(6, "\xE2\x82\xAC"), Times(6, "\xE2\x82\xAC")},
                      LimitCase{"mixed", U"Zo\u00EB \u65E5\u672CABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC"
                                "ABCDEFGHI",
                                "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC"
                                "ABCDEFGH"}));

TEST_F(DialogTest, ARecordLongerThanTheLimitStartsCutAtAWholeCharacter) {
    // 18 ASCII letters and a two-byte letter fill the 20 bytes; the letter
    // after them does not fit.
    std::strcpy(name_, "abcdefghijklmnopqr\xC3\xA9z");
    script_.Then([&] {
        EXPECT_EQ(EntryText(), "abcdefghijklmnopqr\xC3\xA9");
        // 19 letters: the two-byte letter after them would make 21 bytes.
        WinSetDlgItemText(pm::headless::ActiveModal(), kEntryId, "abcdefghijklmnopqrs\xC3\xA9xyz");
        EXPECT_EQ(EntryText(), "abcdefghijklmnopqrs");
        pm::headless::PressKey(VK_ESC);
    });
    RunNameDialog();
    EXPECT_STREQ(name_, "abcdefghijklmnopqrs") << "the field's 19 bytes, kept whole";
}

TEST_F(DialogTest, TheFirstCharacterTypedReplacesTheSelectedName) {
    script_.Then([&] { pm::headless::PressChar('Z'); });
    script_.Then([&] {
        EXPECT_EQ(EntryText(), "Z");
        pm::headless::PressKey(VK_TAB);
        pm::headless::PressKey(VK_TAB);
    });
    script_.Then([&] {
        // Back in the field: the record's name again, whole and selected;
        // after End the next letter is added instead.
        pm::headless::PressKey(VK_END);
        pm::headless::PressChar('!');
    });
    script_.Then([&] {
        EXPECT_EQ(EntryText(), "Previous!");
        pm::headless::PressKey(VK_NEWLINE);
    });
    RunNameDialog();
    EXPECT_STREQ(name_, "Previous!");
}

TEST_F(DialogTest, TheOwnerKeepsItsTicksAndPaintsButNotItsInput) {
    ASSERT_NE(WinStartTimer(hab_, client_, 1, 0), 0u);
    script_.Then([&] {
        Rec().log.clear();
        pm::headless::QueueTicks(2);
        WinInvalidateRect(client_, nullptr, FALSE);
        pm::headless::Click(20, 20);  // on the client, away from the dialog
    });
    script_.Then([&] {
        EXPECT_GE(Rec().Count(client_, WM_TIMER), 2u);
        EXPECT_EQ(Rec().Count(client_, WM_PAINT), 1u);
        EXPECT_EQ(Rec().Count(client_, WM_BUTTON1DOWN), 0u);
        pm::headless::PressKey(VK_ESC);
    });
    RunNameDialog();
    EXPECT_TRUE(script_.done());
}

TEST_F(DialogTest, APushButtonSendsItsCommandOnlyWhenReleasedOverIt) {
    POINTL centre{};
    script_.Then([&] {
        const HWND ok = Item(DID_OK);
        RECTL r;
        WinQueryWindowRect(ok, &r);
        // Pressed on the button and let go beside it: no command.
        WinSendMsg(ok, WM_BUTTON1DOWN, MPFROM2SHORT(r.xRight / 2, r.yTop / 2), MPVOID);
        WinSendMsg(ok, WM_BUTTON1UP, MPFROM2SHORT(r.xRight + 5, r.yTop / 2), MPVOID);
        centre = POINTL{r.xRight / 2, r.yTop / 2};
        WinMapWindowPoints(ok, frame_, &centre, 1);
    });
    script_.Then([&] {
        EXPECT_TRUE(Log().commands.empty());
        pm::headless::Click(centre.x, centre.y);
    });
    EXPECT_EQ(RunNameDialog(), ULONG(DID_OK));
    EXPECT_EQ(Log().commands, std::vector<USHORT>{DID_OK});
}

TEST_F(DialogTest, WithoutATemplateThereIsNoDialog) {
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, client_, NameDlgProc, 0, 77, name_), ULONG(MBID_ERROR));
    EXPECT_EQ(WinGetLastError(hab_), pm::kErrResourceNotFound);
    EXPECT_EQ(Log().initParam, nullptr);
}

TEST_F(DialogTest, ADefaultProcedureLeavesTheFocusOnTheFirstTabStop) {
    script_.Then([&] {
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Item(DID_OK));
        pm::headless::PressChar(' ');
    });
    script_.Install();
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, client_, WinDefDlgProc, 0, kNameDialog, nullptr),
              ULONG(DID_OK));
}

TEST_F(DialogTest, WithNothingToFocusTheDialogTakesTheKeys) {
    script_.Then([&] {
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), pm::headless::ActiveModal());
        pm::headless::PressKey(VK_NEWLINE);  // no push button: nothing happens
        pm::headless::PressKey(VK_TAB);
    });
    script_.Then([&] {
        EXPECT_NE(pm::headless::ActiveModal(), 0u);
        pm::headless::PressKey(VK_ESC);
    });
    script_.Install();
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, client_, WinDefDlgProc, 0, kBareDialog, nullptr),
              ULONG(DID_CANCEL));
}

TEST_F(DialogTest, AQuitMetInTheDialogEndsItAndEndsTheProgramsLoopToo) {
    script_.Then([&] { WinPostMsg(0, WM_QUIT, MPVOID, MPVOID); });
    EXPECT_EQ(RunNameDialog(), ULONG(DID_CANCEL));
    EXPECT_EQ(pm::headless::ActiveModal(), 0u);
    QMSG msg;
    EXPECT_FALSE(WinGetMsg(hab_, &msg, 0, 0, 0));
    EXPECT_EQ(msg.msg, ULONG(WM_QUIT));
}

TEST_F(DialogTest, AClosePendingCancelsADialogOpenedMeanwhileWithoutWaiting) {
    // The close cancels the name dialog; its procedure opens another dialog
    // before it goes, which must end at once rather than wait for input.
    int idleCallsInNested = 0;
    ULONG nestedResult = 0;
    script_.Then([&] { Type(U"Kim"); });
    script_.Then([&] { pm::headless::RequestClose(); });
    Log().onCommand = [&](HWND) {
        pm::headless::SetIdleHandler([&] { return ++idleCallsInNested < 3; });
        nestedResult = WinDlgBox(HWND_DESKTOP, client_, WinDefDlgProc, 0, kBareDialog, nullptr);
        script_.Install();
    };
    EXPECT_EQ(RunNameDialog(), ULONG(DID_CANCEL));
    EXPECT_EQ(nestedResult, ULONG(DID_CANCEL));
    EXPECT_EQ(idleCallsInNested, 0);
    EXPECT_STREQ(name_, "Kim") << "a cancelled name dialog still stores the typed name";
    Drain();
    EXPECT_EQ(Rec().Count(client_, WM_CLOSE), 1u);
}

// Two keys typed at once over two stacked dialogs: the first closes the top
// one, the second goes to the dialog under it, which has the focus by the
// time the key is read.
TEST_F(DialogTest, KeysTypedAheadGoToTheWindowFocusedWhenTheyAreRead) {
    struct Case {
        const char* what;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"Enter", [] { pm::headless::PressKey(VK_NEWLINE); }},
        {"space on the OK button",
         [] {
             pm::headless::PressChar(' ');
             pm::headless::ReleaseChar(' ');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ULONG inner = 0;
        Script script;
        script.Then([&] {
            Script typing;
            typing.Then([&] {
                c.press();
                c.press();
            });
            typing.Install();
            inner = WinDlgBox(HWND_DESKTOP, client_, WinDefDlgProc, 0, kListDialog, nullptr);
            script.Install();
        });
        script.Install();
        // Without the second key the outer dialog would wait for more, find
        // the script at its end and be cancelled.
        const ULONG outer =
            WinDlgBox(HWND_DESKTOP, client_, WinDefDlgProc, 0, kListDialog, nullptr);
        EXPECT_EQ(inner, ULONG(DID_OK));
        EXPECT_EQ(outer, ULONG(DID_OK));
        EXPECT_EQ(pm::headless::ActiveModal(), 0u);
    }
}

struct Placement {
    LONG x, y, cx, cy;        // template, dialog units
    LONG desktopX, desktopY;  // where the dialog lands, pixels
    LONG width, height;
};
std::ostream& operator<<(std::ostream& out, const Placement& p) {
    return out << "(" << p.x << ", " << p.y << ") " << p.cx << " x " << p.cy << " units";
}

class DialogPlacementTest : public FrameTest, public ::testing::WithParamInterface<Placement> {};

MRESULT PlacementProbe(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        RECTL r;
        WinQueryWindowRect(dlg, &r);
        POINTL at{0, 0};
        WinMapWindowPoints(dlg, HWND_DESKTOP, &at, 1);
        const Placement& p = DialogPlacementTest::GetParam();
        EXPECT_EQ(at.x, p.desktopX);
        EXPECT_EQ(at.y, p.desktopY);
        EXPECT_EQ(r.xRight, p.width);
        EXPECT_EQ(r.yTop, p.height);
        WinDismissDlg(dlg, DID_OK);
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

TEST_P(DialogPlacementTest, LiesWhollyInsideTheOwnersFrame) {
    const Placement& p = GetParam();
    const PmDlgTemplate placed[] = {{50, 0, kDlgFrameStyle, p.x, p.y, p.cx, p.cy, "", kBareItems}};
    const PmResourceModule module{{}, {}, kMenus, kAccels, placed};
    PmAttachResources(&module);
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, client_, PlacementProbe, 0, 50, nullptr), ULONG(DID_OK));
    PmAttachResources(&kModule);
}

// A unit is 3/2 pixel across and 2 up; the frame is 593 x 456 at (20, 10).
INSTANTIATE_TEST_SUITE_P(
    Templates, DialogPlacementTest,
    ::testing::Values(Placement{52, 32, 225, 82, 20 + 78, 10 + 64, 337, 164},
                      // The tallest of the game's dialogs, asked for below the frame.
                      Placement{14, -37, 191, 215, 20 + 21, 10 + 0, 286, 430},
                      // Off the top right: moved back in just far enough.
                      Placement{300, 200, 100, 50, 20 + 593 - 150, 10 + 456 - 100, 150, 100}));

}  // namespace
}  // namespace pmtest
