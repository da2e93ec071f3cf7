// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A frame with a menu and an accelerator table over a recording client, the
// small resource module the dialog, menu and control tests share, and a
// script that drives modal loops from the headless display's idle calls.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "pm/headless.h"
#include "pm/resource.h"
#include "pm_fixture.h"

namespace pmtest {

// Ids of the test module.
constexpr ULONG kResId = 256;
constexpr ULONG kNameDialog = 8;   // OK (default), a text, entry field 111
constexpr ULONG kListDialog = 6;   // OK (default), list box 101
constexpr ULONG kBareDialog = 20;  // a text only: no tab stop, no button
constexpr USHORT kEntryId = 111;
constexpr USHORT kListId = 101;

constexpr PRESPARAMS kNoPres{PP_NONE, PP_NONE, nullptr};

inline const PmMenuItem kLevelItems[] = {
    {MIS_TEXT, MIA_CHECKED, 211, "~Beginner", {}},
    {MIS_TEXT, 0, 212, "~Intermediate", {}},
    {MIS_TEXT, 0, 213, "~Expert", {}},
};
inline const PmMenuItem kGameItems[] = {
    {MIS_TEXT, 0, 101, "~Restart", {}},
    {MIS_TEXT, 0, 102, "~High Scores", {}},
    {MIS_SEPARATOR, MIA_DISABLED, MIT_NONE, nullptr, {}},
    {MIS_TEXT, 0, 103, "~Exit...", {}},
};
inline const PmMenuItem kOptionItems[] = {
    {MIS_SUBMENU, 0, 201, "~Level", kLevelItems},
    {MIS_SEPARATOR, MIA_DISABLED, MIT_NONE, nullptr, {}},
    {MIS_TEXT, 0, 203, "~Colours", {}},
    {MIS_TEXT, MIA_DISABLED, 204, "~Screen", {}},
};
inline const PmMenuItem kHelpItems[] = {
    {MIS_TEXT, 0, 305, "~About...", {}},
};
inline const PmMenuItem kBarItems[] = {
    {MIS_SUBMENU, 0, 100, "~Game", kGameItems},
    {MIS_SUBMENU, 0, 200, "~Options", kOptionItems},
    {MIS_SUBMENU, 0, 300, "~Help", kHelpItems},
};
inline const PmMenuTemplate kMenus[] = {{kResId, kBarItems}};

// The game's own table has one entry with key 0 (it never fires); the other
// two show that the table does work for real keys.
inline const PmAccelEntry kAccelEntries[] = {
    {AF_VIRTUALKEY, 0, 101},
    {AF_VIRTUALKEY, VK_F1, 301},
    {AF_CHAR, 'q', 103},
};
inline const PmAccelTable kAccels[] = {{kResId, kAccelEntries}};

constexpr ULONG kDlgFrameStyle = FS_DLGBORDER | WS_SAVEBITS | WS_CLIPSIBLINGS | WS_VISIBLE;

inline const PmDlgItem kNameItems[] = {
    {WC_BUTTON, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFAULT, 89, 5, 54, 15, DID_OK, kNoPres},
    {WC_STATIC, "Please Enter Your Name", WS_VISIBLE | SS_TEXT | DT_CENTER, 62, 38, 104, 8,
     MIT_NONE, PRESPARAMS{0x000000, PP_NONE, nullptr}},
    {WC_ENTRYFIELD, "", WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL, 49, 26, 129, 8,
     kEntryId, kNoPres},
};
inline const PmDlgItem kListItems[] = {
    {WC_BUTTON, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFAULT, 8, 8, 51, 14, DID_OK, kNoPres},
    {WC_LISTBOX, "Beginner", WS_VISIBLE | WS_TABSTOP, 68, 5, 112, 58, kListId,
     PRESPARAMS{PP_NONE, PP_NONE, "8."}},
};
inline const PmDlgItem kBareItems[] = {
    {WC_STATIC, "Nothing to press", WS_VISIBLE | SS_TEXT | DT_LEFT, 8, 8, 100, 8, MIT_NONE,
     kNoPres},
};
inline const PmDlgTemplate kDialogs[] = {
    {kNameDialog, 100, kDlgFrameStyle, 52, 32, 225, 82, "", kNameItems},
    {kListDialog, 100, kDlgFrameStyle, 14, -37, 191, 80, "", kListItems},
    {kBareDialog, 0, kDlgFrameStyle, 32, 32, 120, 40, "", kBareItems},
};
inline const PmResourceModule kModule{{}, {}, kMenus, kAccels, kDialogs};

// Frame geometry: the game's main window.
constexpr LONG kFrameX = 20, kFrameY = 10, kFrameCx = 593, kFrameCy = 456;

// Steps run one per idle call of whatever loop waits; after the last the
// loops are told there is nothing more (and the display closes the frame).
class Script {
public:
    void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    void Install() {
        pm::headless::SetIdleHandler([this] {
            if (steps_.empty()) return false;
            auto step = std::move(steps_.front());
            steps_.pop_front();
            step();
            return true;
        });
    }
    bool done() const { return steps_.empty(); }

private:
    std::deque<std::function<void()>> steps_;
};

class FrameTest : public Session {
protected:
    void SetUp() override {
        Session::SetUp();
        PmAttachResources(&kModule);
        ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_ACCELTABLE;
        frame_ =
            WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kRecording, "", 0, 0, kResId, &client_);
        ASSERT_NE(frame_, 0u);
        ASSERT_TRUE(WinSetWindowPos(frame_, HWND_TOP, kFrameX, kFrameY, kFrameCx, kFrameCy,
                                    SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE));
        menu_ = WinWindowFromID(frame_, FID_MENU);
        ASSERT_NE(menu_, 0u);
        Drain();
        Rec().log.clear();
    }

    // The session's end drops windows without a word; destroying the frame
    // lets its menu and controls free what they hold.
    void TearDown() override {
        pm::headless::SetIdleHandler(nullptr);
        if (WinIsWindow(hab_, frame_)) WinDestroyWindow(frame_);
        Session::TearDown();
    }

    // The WM_COMMANDs the client received: (id, source).
    std::vector<std::pair<USHORT, USHORT>> Commands() const {
        std::vector<std::pair<USHORT, USHORT>> out;
        for (const Received& r : Rec().log)
            if (r.hwnd == client_ && r.msg == WM_COMMAND)
                out.emplace_back(SHORT1FROMMP(r.mp1), SHORT1FROMMP(r.mp2));
        return out;
    }

    HWND Item(USHORT id) const { return WinWindowFromID(pm::headless::ActiveModal(), id); }

    static std::string TextOf(HWND hwnd) {
        char buffer[256];
        WinQueryWindowText(hwnd, sizeof buffer, buffer);
        return buffer;
    }

    static void Type(const std::u32string& text) {
        for (char32_t c : text) pm::headless::PressChar(c);
    }

    HWND frame_ = 0;
    HWND client_ = 0;
    HWND menu_ = 0;
    Script script_;
};

}  // namespace pmtest
