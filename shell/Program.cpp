// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "shell/Program.h"

#include "game/MainWindow.h"
#include "pm/display.h"
#include "pm/resource.h"
#include "resources/Resources.h"
#include "scores/Scores.h"
#include "shell/GameRecorder.h"
#include "shell/base/AbortSkreel.h"
#include "shell/base/Main.h"

// Runs one session, from loading the score tables to saving them; the recorded variant wraps the
// display first and then takes the same path.
int SkreelMain(USHORT firstCommand, const std::function<void()>& played) {
    PmAttachResources(&SkreelResources());
    LoadScores();
    if (Main::Initialize() == 0) AbortSkreel(0, 0);
    {
        // The inner block destroys the window before Main::Terminate runs, while played is still
        // called with the window in place.
        MainWindow MainWnd;
        if (firstCommand != 0)
            WinPostMsg(MainWnd.hWndClient, WM_COMMAND, MPFROMSHORT(firstCommand),
                       MPFROM2SHORT(CMDSRC_MENU, FALSE));
        Main::MessageLoop();
        if (played) played();
    }
    Main::Terminate();
    SaveScores();
    return SkreelAborted() ? 1 : 0;
}

int RecordedSkreelMain(const std::string& game) {
    GameRecorder recorder(game, kReplayFolderName);
    // The display must be wrapped before SkreelMain starts. The recorder outlives that call, so
    // the lambda may hold it by reference.
    pm::UseDisplay(recorder.Around(pm::TakeChosenDisplay()));
    return SkreelMain(0, [&recorder] { recorder.Finish(); });
}
