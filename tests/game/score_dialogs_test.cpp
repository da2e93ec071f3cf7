// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The High Scores, name entry and About dialogs, opened as the game opens them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "game/ScoreDialogs.h"
#include "game_fixture.h"
#include "pm/headless.h"
#include "resources/ids.h"
#include "scores/Scores.h"

namespace {

// Opens the score, name entry and About dialogs with their real window procedures and drives them
// from inside their own modal loop. A test first queues steps with WhenIdle, then calls Open,
// which does not return until a step has pressed a key that closes the dialog. While the dialog is
// up the steps copy what they see into the test's local variables, and the assertions follow once
// Open is back. The order matters: steps queued after Open would come too late, and Dialog() has
// no window to give once the dialog has closed.
class ScoreDialogs : public GameFixture {
protected:
    // The parameter is handed to the procedure when the dialog is created. The name tests pass the
    // buffer that the procedure writes the text back to, so it must outlive the call. The two
    // checks catch a dialog that closed before the queued steps were used up, and one left open
    // for the next test.
    void Open(PFNWP procedure, ULONG id, PVOID parameter = nullptr) {
        WinDlgBox(HWND_DESKTOP, Client(), procedure, NULLHANDLE, id, parameter);
        EXPECT_FALSE(IdleStepsLeft());
        EXPECT_EQ(pm::headless::ActiveModal(), 0u);
    }
    static HWND Dialog() { return pm::headless::ActiveModal(); }
    static std::vector<std::string> ListItems(ULONG list) {
        std::vector<std::string> items;
        LONG count =
            LONG(LONGFROMMR(WinSendDlgItemMsg(Dialog(), list, LM_QUERYITEMCOUNT, MPVOID, MPVOID)));
        for (LONG i = 0; i < count; ++i) {
            // Cleared on each pass, so a query that writes nothing yields an empty item and not
            // the previous one again.
            char text[64] = "";
            WinSendDlgItemMsg(Dialog(), list, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text),
                              MPFROMP(text));
            items.push_back(text);
        }
        return items;
    }
    static std::string EntryText() {
        char text[64] = "";
        WinQueryDlgItemText(Dialog(), IDC_NAMEENTRY, sizeof text, text);
        return text;
    }
    static void Type(const char* text) {
        // Without the cast, a byte above 0x7F would turn negative where char is signed.
        for (const char* c = text; *c; ++c) pm::headless::PressChar(static_cast<unsigned char>(*c));
    }
};

void SetEntry(HScore& entry, ULONG level, const char* name) {
    entry.Level = level;
    // Copies at most kNameSize - 1 bytes and does not touch the byte after them, so that byte must
    // already be zero, as it is in an entry made with {}.
    std::strncpy(entry.Name, name, kNameSize - 1);
}

TEST_F(ScoreDialogs, HighScoresListEachTableUpToItsFirstEmptyEntry) {
    SetEntry(HBegin[0], 5, "Ann");
    SetEntry(HBegin[1], 3, "Bo b");
    SetEntry(HBegin[2], 1, "");
    // Entry 3 is left unset and ends the list, so this one must not appear. Entry 2 has an empty
    // name but a level of 1 and is still listed: the level decides what counts as empty.
    SetEntry(HBegin[4], 9, "after a gap");
    // Fills the table with 1000 down to 981, leaving no empty entry to stop at, so the list has to
    // end with the table.
    for (int i = 0; i < kTopEntries; ++i) SetEntry(HExpert[i], 1000 - i, "E");
    SetEntry(HExpert[0], 4294967295u, "Max");
    std::vector<std::string> beginner, intermediate, expert;
    WhenIdle({[&] {
        beginner = ListItems(IDC_BEGINNERLIST);
        intermediate = ListItems(IDC_INTERMEDIATELIST);
        expert = ListItems(IDC_EXPERTLIST);
        SavePicture(Shot(), "high_scores.png");
        pm::headless::PressKey(VK_NEWLINE);
    }});
    Open(HScoreDlgProc, IDD_HIGHSCORES);
    EXPECT_EQ(beginner, (std::vector<std::string>{"  5 Ann", "  3 Bo b", "  1 "}));
    EXPECT_TRUE(intermediate.empty());
    ASSERT_EQ(expert.size(), 20u);
    EXPECT_EQ(expert[0], "4294967295 Max");  // a count is never shown negative
    EXPECT_EQ(expert[1], "999 E");
    EXPECT_EQ(expert[19], "981 E");
}

// The red caption sits at the dialog's left edge: the border still runs
// unbroken down that edge, the same at the caption's row as anywhere.
TEST_F(ScoreDialogs, TheHighScoresCaptionLeavesTheBorderWhole) {
    std::vector<std::vector<uint32_t>> columns(3);  // the border's, left to right
    WhenIdle({[&] {
        const pm::Image shot = Shot();
        RECTL area;
        WinQueryWindowRect(Dialog(), &area);
        POINTL corner{0, 0};
        WinMapWindowPoints(Dialog(), Game().hWndFrame, &corner, 1);
        // Window coordinates count up from the bottom and picture rows down from the top, hence
        // the flip: with a height of 300 and corner.y at 50, y = 4 reads row 245. Four pixels at
        // either end are left out, where the horizontal borders meet this one.
        for (LONG x = 0; x < 3; ++x)
            for (LONG y = 4; y < area.yTop - 4; ++y)
                columns[std::size_t(x)].push_back(
                    shot.at(corner.x + x, shot.height - 1 - (corner.y + y)));
        pm::headless::PressKey(VK_NEWLINE);
    }});
    Open(HScoreDlgProc, IDD_HIGHSCORES);
    for (const std::vector<uint32_t>& column : columns) {
        // Must stop here on an empty column, since front() below needs an element.
        ASSERT_FALSE(column.empty());
        EXPECT_EQ(std::count(column.begin(), column.end(), column.front()), LONG(column.size()))
            << "a border column changes colour on its way up";
    }
}

TEST_F(ScoreDialogs, TheNameEntryStartsWithTheRecordsNameAndStoresNineteenCharacters) {
    BestLevel record{};
    std::strcpy(record.Name, "Previous");
    std::string startText, typed;
    WhenIdle({[&] {
                  startText = EntryText();
                  SavePicture(Shot(), "best_time_entry.png");
                  Type("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
              },
              [&] {
                  typed = EntryText();
                  pm::headless::PressKey(VK_NEWLINE);
              }});
    Open(BestLevelDlgProc, IDD_BESTTIMENAME, record.Name);
    EXPECT_EQ(startText, "Previous");
    EXPECT_EQ(typed, "ABCDEFGHIJKLMNOPQRST");  // the field takes 20
    // The 20th letter fits the field but not the record, where the last byte is kept for the
    // terminator.
    EXPECT_STREQ(record.Name, "ABCDEFGHIJKLMNOPQRS");
}

TEST_F(ScoreDialogs, EscapeStoresTheTextAsOkDoes) {
    struct Case {
        const char* typed;
        USHORT closer;
        const char* stored;
    } cases[] = {
        {"Kim", VK_ESC, "Kim"},
        {"Kim", VK_NEWLINE, "Kim"},
        {"", VK_ESC, "Old"},  // untouched, the field still holds the record's name
    };
    for (const Case& c : cases) {
        HScore entry{};
        SetEntry(entry, 2, "Old");
        WhenIdle({[&] {
            Type(c.typed);
            pm::headless::PressKey(c.closer);
        }});
        Open(BestLevelDlgProc, IDD_TOP20NAME, entry.Name);
        EXPECT_STREQ(entry.Name, c.stored) << c.typed << " " << c.closer;
    }
}

// Differs from leaving the field untouched: here the text really is empty when Enter comes, and
// that must replace "Old".
TEST_F(ScoreDialogs, AnEmptiedFieldStoresAnEmptyName) {
    HScore entry{};
    SetEntry(entry, 2, "Old");
    WhenIdle({[&] {
        pm::headless::PressKey(VK_DELETE);  // the name starts selected whole
        pm::headless::PressKey(VK_NEWLINE);
    }});
    Open(BestLevelDlgProc, IDD_TOP20NAME, entry.Name);
    EXPECT_STREQ(entry.Name, "");
}

// Had leaving the field stored "New", the return would show it. Reading "Old" proves the typed
// text was dropped, and Escape, which stores the field, then writes "Old" back.
TEST_F(ScoreDialogs, ComingBackToTheFieldStartsAgainFromTheRecordsName) {
    HScore entry{};
    SetEntry(entry, 2, "Old");
    std::string afterReturn;
    WhenIdle({[&] {
                  Type("New");
                  pm::headless::PressKey(VK_TAB);  // to the OK button
                  pm::headless::PressKey(VK_TAB);  // and back
              },
              [&] {
                  afterReturn = EntryText();
                  pm::headless::PressKey(VK_ESC);
              }});
    Open(BestLevelDlgProc, IDD_TOP20NAME, entry.Name);
    EXPECT_EQ(afterReturn, "Old");
    EXPECT_STREQ(entry.Name, "Old");
}

TEST_F(ScoreDialogs, TheAboutBoxClosesWithOkOrEscape) {
    for (USHORT closer : {USHORT(VK_NEWLINE), USHORT(VK_ESC)}) {
        // Reset for each closer, so the id seen in the first round cannot satisfy the second.
        ULONG shown = 0;
        WhenIdle({[&] {
            shown = pm::headless::DialogResourceId(Dialog());
            SavePicture(Shot(), "about.png");
            pm::headless::PressKey(closer);
        }});
        Open(AboutDlgProc, IDD_ABOUT);
        EXPECT_EQ(shown, ULONG(IDD_ABOUT));
    }
}

}  // namespace
