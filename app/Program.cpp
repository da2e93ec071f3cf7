// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/Program.h"

#include "game/AbortSkreel.h"
#include "game/Main.h"
#include "game/MainWindow.h"
#include "game/StateName.h"
#include "game/Status.h"
#include "pm/display.h"
#include "pm/resource.h"
#include "replay/recorder.h"
#include "resources/Resources.h"
#include "resources/ids.h"
#include "scores/Scores.h"

int SkreelMain(USHORT firstCommand, const std::function<void()>& played) {
    PmAttachResources(&SkreelResources());
    LoadScores();
    if (Main::Initialize() == 0) AbortSkreel(0, 0);
    {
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
    GameRecorder recorder(game, kReplayFolderName, LookAtTheGame);
    pm::UseDisplay(recorder.Around(pm::TakeChosenDisplay()));
    return SkreelMain(0, [&recorder] { recorder.Finish(); });
}

std::optional<GameLook> LookAtTheGame() {
    const GameStatus game = Status();
    if (!game.running) return std::nullopt;
    const HWND dialog = pm::ActiveModal();
    return GameLook{{GameStateName(game.state), long(game.skill), game.level},
                    game.clock,
                    game.levelTime,
                    game.gamesBegun,
                    dialog != 0,
                    dialog != 0 && pm::DialogResourceId(dialog) == IDD_BESTTIMENAME};
}
