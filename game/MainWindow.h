// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The game window: the owner of the game in progress (the board it inherits
// from GameBoard, the state of play) and the handler of every message of the
// client window of class "MainSkreel".
#pragma once

#include <functional>
#include <string>

#include "game/GameStart.h"
#include "game/Window.h"
#include "pm/pm.h"
#include "world/GameBoard.h"

// Final: nothing derives from it, so deleting it needs no virtual destructor.
class MainWindow final : public Window, public GameBoard {
public:
    enum : LONG { Idle = 0, Ready = 1, Playing = 2, Caught = 3, Cleared = 4 };

    // Part of the window's record from the start; the level clock lives in
    // uLevelTime, so neither is ever started or read.
    TTimer StopWatch;
    LONG GameState = Idle;
    LONG iTime = 0;
    // Each set-up of level 1 (the first board, a restart, a skill chosen)
    // begins a game. Counted for the recorder, which watches from outside:
    // a restart in Ready at level 1 changes nothing else it could see.
    ULONG uGamesBegun = 0;

    // The title says so while the records of this run are not on disk.
    bool bToldUnsaved = false;

    // Called as each record is made, to save it: false when the records
    // are not on disk, with what went wrong. Without it (a window made by
    // a test) nothing is saved.
    static std::function<bool(std::string* problem)> RecordMadeHook;

    // Told as each game starts (GameStart.h); without it the calendar is
    // the window system's, as ever.
    static GameStartHook StartHook;

    static char szClassName[14];
    static ULONG initialized;

    // Kept by the window procedure for the whole run.
    static HWND hWndMenu;
    static ULONG uLevelTime;    // set-up time of the level; its duration at the level end
    static ULONG uElapsedTime;  // time of the last creature step

    // Registers the class if needed, creates the frame and its client (whose
    // WM_CREATE sets up level 1 of Beginner), then places and shows it.
    MainWindow();
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    static void Register();

    MRESULT WndProc(HWND hWnd, ULONG iMessage, MPARAM mParam1, MPARAM mParam2) override;

    // Builds level `level` in Ready, paints it at once and restarts the
    // level clock: what follows a won level.
    void SetUpLevel(HWND hWnd, ULONG level);

private:
    MRESULT OnCreate(HWND hWnd);
    MRESULT OnCommand(HWND hWnd, ULONG iMessage, MPARAM mParam1, MPARAM mParam2);
    MRESULT OnPaint(HWND hWnd);
    MRESULT OnTimer(HWND hWnd);
    MRESULT OnChar(HWND hWnd, MPARAM mParam1, MPARAM mParam2);
    MRESULT OnClose(HWND hWnd);

    void NewGame(HWND hWnd, GameStart::Cause cause);
    // Level 1 of the skill chosen, set up as a new game: the hook is told
    // before the board reads the calendar.
    void BeginGame(GameStart::Cause cause);
    void ChangeSkill(HWND hWnd, LONG skill);
    void StepSkreelsIfDue(HPS hps);
    void LevelEnd(HWND hWnd, HPS hps);
    void Capture(HWND hWnd);
    // Saves the score file now that a name dialog has closed on a record.
    void KeepRecords();
};
