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

int SkreelMain(USHORT firstCommand, const std::function<void()>& played,
               const std::function<void()>& recordMade) {
    PmAttachResources(&SkreelResources());
    LoadScores();
    MainWindow::RecordMadeHook = [&recordMade](std::string* problem) {
        if (recordMade) recordMade();
        return SaveScores(problem);
    };
    // The program's thread is stuck in the display and nothing of the game
    // moves meanwhile: the records are saved from the display's thread.
    pm::SetLastResort([] { return SaveScores() ? 0 : 1; });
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
    MainWindow::RecordMadeHook = nullptr;
    pm::SetLastResort(nullptr);
    // Records this run made and could not save are lost with it.
    const bool saved = SaveScores();
    return SkreelAborted() || !saved ? 1 : 0;
}

int RecordedSkreelMain(const std::string& game, std::uint64_t mostEvents, GameWatchers watchers) {
    GameRecorder recorder(game, BesideScoreFile(kReplayFolderName), LookAtTheGame, mostEvents,
                          std::move(watchers));
    pm::UseDisplay(recorder.Around(pm::TakeChosenDisplay()));
    // The second a game start is answered with is made the calendar the
    // game reads and the replay keeps; a game answered with none plays on
    // the real calendar again.
    const GameStartHook asked = MainWindow::StartHook;
    MainWindow::StartHook = [&recorder, &asked](const GameStart& start) {
        const std::optional<long long> second = asked ? asked(start) : std::nullopt;
        recorder.StartCalendarAt(second);
        return second;
    };
    const int status = SkreelMain(
        0, [&recorder] { recorder.Finish(); }, [&recorder] { recorder.RecordMade(); });
    MainWindow::StartHook = asked;
    return status;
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
